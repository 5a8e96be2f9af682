target_link_libraries(bench_hot_update PRIVATE framework_update framework_app engine_app
                      tools_devserverlib deps::sodium nlohmann_json::nlohmann_json)
