# The peer's movers come from a library of their own, as the actions do.
add_library(bench_actions_movers STATIC ${CMAKE_CURRENT_SOURCE_DIR}/deps/bench_actions_movers.cpp)
target_link_libraries(bench_actions_movers PRIVATE framework_action)
target_include_directories(bench_actions_movers PUBLIC ${CMAKE_SOURCE_DIR})
shell_apply_options(bench_actions_movers)
target_link_libraries(bench_actions PRIVATE framework_action framework_async engine_loop
                      bench_actions_movers)
