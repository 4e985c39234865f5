# Shared compile settings for every target of the project.
add_library(plorrix_options INTERFACE)
target_compile_options(plorrix_options INTERFACE -Wall -Wextra)
if(PLORRIX_WERROR)
  target_compile_options(plorrix_options INTERFACE -Werror)
endif()
if(PLORRIX_SANITIZE)
  target_compile_options(plorrix_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(plorrix_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Coroutines of C++20 are in the standard library headers; nothing extra needed,
  # but keep clang quiet about the unknown gcc-only warning groups.
  target_compile_options(plorrix_options INTERFACE -Wno-unknown-warning-option)
endif()
