target_link_libraries(bench_render PRIVATE engine_render engine_loop engine_platform engine_assets
                      deps::cairo)
target_compile_definitions(bench_render PRIVATE SHELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
