# SPDX-License-Identifier: MIT
set(args ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${BYTECOPY_EPOCH} bytecopy-${PROJECT_VERSION}
	$<BOOL:${CMAKE_CROSSCOMPILING}>)
if(BYTECOPY_TRIPLET)
	list(APPEND args ${BYTECOPY_TRIPLET} ${CMAKE_STRIP} $<TARGET_FILE:bytecopy>)
endif()
set(packages ${CMAKE_SOURCE_DIR}/pkg/packages)
add_custom_target(dist COMMAND ${packages} dist ${args} VERBATIM)
add_custom_target(archive COMMAND ${packages} static ${args} DEPENDS bytecopy VERBATIM)
add_custom_target(packages COMMAND ${packages} all ${args} DEPENDS bytecopy VERBATIM)
