target_link_libraries(bench_res_manager PRIVATE framework_res engine_app engine_assets
                      nlohmann_json::nlohmann_json)
