# qeb_cc_lissor_processor: the product's audio processor (settings, channel policy, smoother).
add_library(qeb_cc_lissor_processor STATIC ${CMAKE_CURRENT_LIST_DIR}/cc_lissor_processor.cpp)
target_link_libraries(qeb_cc_lissor_processor PUBLIC qeb_cc_lissor_params kiv_processor)
target_link_libraries(qeb_cc_lissor_product INTERFACE qeb_cc_lissor_processor)
