# kiv_processor: the processor base, its block state, registry, state chunk and controller map.
add_library(kiv_processor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/audio_pass_through.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cc_map_exchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_hub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi_event_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/midi_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/param_change_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/param_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plugin_base_common.cpp)
target_include_directories(kiv_processor PUBLIC ${PROJECT_SOURCE_DIR}/source)
target_link_libraries(kiv_processor PUBLIC kiv_common kiv_sdk_vst3)
target_link_libraries(kiv_framework INTERFACE kiv_processor)
