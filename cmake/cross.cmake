# SPDX-License-Identifier: MIT
# A build for the Debian architecture that names the preset, with Debian's
# cross compiler, which configure's checks get too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BYTECOPY_ARCH)
find_program(dpkg_architecture dpkg-architecture REQUIRED)
execute_process(COMMAND ${dpkg_architecture} -A ${BYTECOPY_ARCH} -q DEB_TARGET_GNU_TYPE
	OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "-.*" "" processor ${triplet})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_CXX_COMPILER ${triplet}-g++)
