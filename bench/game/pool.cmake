# Hand-outs from the pools and floating damage numbers: cost and heap allocations (must be 0).
if(TARGET cw_game_play)
  add_executable(cw_bench_game_pool ${CMAKE_CURRENT_LIST_DIR}/pool_bench.cpp)
  target_link_libraries(cw_bench_game_pool PRIVATE cw_game_play benchmark::benchmark benchmark::benchmark_main)
endif()
