# SPDX-License-Identifier: MIT
# The changelog's newest entry gives the version (BYTECOPY_VERSION) and the
# date, which dates the artifacts (BYTECOPY_EPOCH) unless SOURCE_DATE_EPOCH
# does, and which the manual page must have.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS pkg/debian/changelog man/bytecopy.1)
file(STRINGS pkg/debian/changelog entry LIMIT_COUNT 1)
file(STRINGS pkg/debian/changelog date REGEX "^ -- " LIMIT_COUNT 1)
file(STRINGS man/bytecopy.1 manual REGEX "^\\.Dd ")
string(REGEX REPLACE "^bytecopy \\(([^-]*)-.*" "\\1" BYTECOPY_VERSION "${entry}")
string(REGEX REPLACE ".*>  " "" date "${date}")
execute_process(COMMAND env LC_ALL=C date -u -d "${date}" "+%s;.Dd %B %-d, %Y" OUTPUT_VARIABLE date
	OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
list(GET date 0 BYTECOPY_EPOCH)
list(GET date 1 day)
if(NOT manual STREQUAL day)
	message(FATAL_ERROR "The newest entry of pkg/debian/changelog wants \"${day}\" in "
		"man/bytecopy.1, which has \"${manual}\": they must agree")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch STREQUAL "")
	# tar, gzip and dpkg take dates up to the end of the year 9999.
	if(NOT epoch MATCHES "^[0-9]+$" OR epoch GREATER 253402300799)
		message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\", not a whole number of seconds "
			"up to 253402300799 (the end of the year 9999)")
	endif()
	set(BYTECOPY_EPOCH ${epoch})
endif()
