# kiv_controller: the edit controller base, its MIDI mapping, catch slots and UI-state chunk.
add_library(kiv_controller STATIC
  ${CMAKE_CURRENT_LIST_DIR}/catch_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cc_map_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controller_base.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_state_chunk.cpp)
target_link_libraries(kiv_controller PUBLIC kiv_common vst3sdk)
target_link_libraries(kiv_framework INTERFACE kiv_controller)
