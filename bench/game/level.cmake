# A heavy level played by the bot: frame cost mid-battle, game seconds per wall second, and heap
# allocations per frame.
if(TARGET cw_game_play)
  add_executable(cw_bench_game_level ${CMAKE_CURRENT_LIST_DIR}/level_bench.cpp)
  target_link_libraries(cw_bench_game_level PRIVATE cw_game_play benchmark::benchmark benchmark::benchmark_main)
endif()
