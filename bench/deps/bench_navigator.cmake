target_link_libraries(bench_navigator PRIVATE game_navigation Boost::headers)
