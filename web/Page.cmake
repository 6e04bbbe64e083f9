# Links castlewatch-game into castlewatch-game.js, .wasm and .data (the content,
# mounted at /content). scripts/web puts them beside the page (web/index.html).
set(CW_WEB_CONTENT "${CW_ROOT}/content" CACHE PATH "The content folder packed into the page (scripts/web stages one with the fonts cut down)")
# The two fonts, at the paths the game opens them by (FontCache, TextSprite); scripts/web cuts
# them down to the characters the game writes.
set(CW_WEB_FONTS "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder with DejaVuSans.ttf and DejaVuSans-Bold.ttf for the page")
set_target_properties(castlewatch-game PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/web-library-functions.json "[\"$dynCall\"]\n")
set_property(TARGET castlewatch-game PROPERTY LINK_OPTIONS "")
set_target_properties(castlewatch PROPERTIES EXCLUDE_FROM_ALL ON)
target_link_options(castlewatch-game PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain','dynCall','UTF8ToString']"
  # SDL's sound calls back through it (from a file: the shell would eat the '$').
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web-library-functions.json"
  "SHELL:--preload-file ${CW_WEB_CONTENT}@/content"
  "SHELL:--exclude-file *.py"
  "SHELL:--exclude-file *__pycache__*"
  "SHELL:--preload-file ${CW_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${CW_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
set_property(TARGET castlewatch-game APPEND PROPERTY LINK_DEPENDS ${CW_WEB_CONTENT})
target_sources(castlewatch-game PRIVATE ${CW_ROOT}/web/WebProbe.cpp)
target_link_options(castlewatch-game PRIVATE "-sEXPORTED_FUNCTIONS=['_main','_cw_web_probe']")
