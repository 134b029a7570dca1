# qeb_cc_lissor_editor: the product's editor layout on the framework's plug-in view.
add_library(qeb_cc_lissor_editor STATIC ${CMAKE_CURRENT_LIST_DIR}/cc_lissor_editor.cpp)
target_link_libraries(qeb_cc_lissor_editor PUBLIC qeb_cc_lissor_controller kiv_gui)
target_link_libraries(qeb_cc_lissor_product INTERFACE qeb_cc_lissor_editor)
# The controller's view factory makes the editor, so whoever links the controller links the editor too
# (CMake repeats the two static libraries on the link line).
target_link_libraries(qeb_cc_lissor_controller PUBLIC qeb_cc_lissor_editor)
