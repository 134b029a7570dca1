# The editor framework in kiv_gui: the plug-in view, its platform window, the scale menu and the binding.
target_sources(kiv_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/control_binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scale_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_size.cpp)
# The window the editor opens in and the module's own handle differ per system.
target_sources(kiv_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/editor_platform_${KIV_SYSTEM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_handle_${KIV_SYSTEM}.cpp)
# The view reads and writes the controller's UI scale with the controller's snap rule.
target_link_libraries(kiv_gui PUBLIC kiv_controller)
