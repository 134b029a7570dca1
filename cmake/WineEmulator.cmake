# A cross build's programs (tests, discovery, build steps) run under Wine through scripts/wine.sh, in the
# build folder's own prefix, made on first use, with a wineserver that outlives each program.
include_guard(GLOBAL)

set(KIV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "The Wine prefix the Windows programs run in")
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 _kiv_wine)
# The runner without its prefix, for runs that take a prefix of their own.
set(KIV_WINE_RUN env KIV_WINE=${_kiv_wine} bash ${PROJECT_SOURCE_DIR}/scripts/wine.sh run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KIV_WINE_RUN} ${KIV_WINE_PREFIX})
