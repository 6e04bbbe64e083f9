cw_test(cw_game_shops_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AbilityShopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttackShopTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemShopsTest.cpp
  DEPS cw_game_play)

# Not a test: pictures of the shop screens to look at (cw_shop_shots OUT_DIR).
add_executable(cw_shop_shots ${CMAKE_CURRENT_LIST_DIR}/ShopShots.cpp)
target_link_libraries(cw_shop_shots PRIVATE cw_game_play)
