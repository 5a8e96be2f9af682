# framework_net_peer holds protoc's classes generated from the interop tests' schema.
target_link_libraries(bench_envelope PRIVATE framework_net framework_net_peer)
