# SPDX-License-Identifier: MIT
# mkdir follows the umask whatever mode CMake asks for: the install makes
# the folders it needs first, 0755, where CMake's own rules put them. A
# path is never a list here, since a prefix may hold a semicolon.
install(CODE "set(folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1)")
install(CODE [[
get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
foreach(folder IN LISTS folders)
	get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${prefix}")
	execute_process(COMMAND sh -c "umask 022 && exec mkdir -p -- \"$0\"" "$ENV{DESTDIR}${folder}"
		RESULT_VARIABLE failed ERROR_VARIABLE why)
	if(failed)
		message(FATAL_ERROR "${why}")
	endif()
endforeach()
]])
