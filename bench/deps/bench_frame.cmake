# The updated component comes from a module library, as game components do in the shell.
add_library(bench_frame_spinner STATIC ${CMAKE_CURRENT_SOURCE_DIR}/deps/bench_frame_spinner.cpp)
target_link_libraries(bench_frame_spinner PRIVATE engine_scene)
shell_apply_options(bench_frame_spinner)
target_link_libraries(bench_frame PRIVATE engine_loop bench_frame_spinner)
