#!/usr/bin/env bats
# SPDX-License-Identifier: MIT
# Every file system call of a small copy made to fail in turn, with each
# error: no fault may pass as a failed copy's success, none may leave more
# than the bytes written before it, and none may put the report into either
# file.

load helper

# The operands are relative: strace matches a call on $WORK/src by the
# descriptor the file is open on alone, since no name the command uses is
# spelled so, and a call on src by that name, and by the descriptor too
# where src exists when strace starts.
# The calls are named by class and pattern, so that each row holds whatever
# each machine and C library call them.

@test "each injected fault ends with its own status, one line and a prefix" {
	printf abcde >src
	# Each row: calls, the file they touch, which of them fail (strace's
	# when=, k below), the status, and the bytes the destination keeps
	# (-1 for no destination at all). Each name is looked at before it is
	# opened, the destination's again once the source is open.
	local faults=(
		"$BY_NAME|src|1|2|-1"
		"/^open|src|1|2|-1"
		"%%stat|$WORK/src|1+|2|-1"
		"$BY_NAME|out|1,2|3|-1"
		"/^open|out|1|3|-1"
		"%%stat|$WORK/out|1+|3|0"
		"/^ftruncate|$WORK/out|1|3|0"
		"read|$WORK/src|1,2,3,4,5,6|5|k-1"
		"write|$WORK/out|1,2,3,4,5|4|k-1"
		# Linux releases the descriptor even when close fails, and musl
		# reports an interrupted close as done; with no handler installed,
		# no signal can interrupt it for real.
		"close|$WORK/out|1|4|5"
	)
	local -A said_out=([0]="File copied successfully
5 bytes copied")
	local -A said_err=(
		[2]="Could not open file src for reading"
		[3]="Could not open file out for writing"
		[4]="Error writing to file out"
		[5]="Error reading from file src"
	)
	local fault call file ks want keeps k err
	for fault in "${faults[@]}"; do
		row "$fault" call file ks want keeps
		for k in ${ks//,/ }; do
			for err in EIO ENOSPC EPERM EINTR; do
				[ "$call:$err" != close:EINTR ] || continue
				rm -f out
				settled inject "$call:error=$err:when=$k" "$file" src out
				expect "$want" "${said_out[$want]}" "${said_err[$want]}" || {
					echo "$call $file $k $err"
					return 1
				}
				kept "$((keeps))" || {
					echo "$call $file $k $err: out is not what it should be"
					return 1
				}
			done
		done
	done
}

# sound STATUS: after a run whose standard output was appended to a file, the
# source is as it was, any destination a prefix of it (all of it where the
# copy succeeded), and the run ended with 0 and nothing said, or with a
# failure's status and its one line.
sound() {
	cmp -s src orig && [ ! -s "$WORK.bin/stdout" ] || return
	[ ! -e out ] || kept "$(stat -c %s out)" || return
	case $1 in
	0) kept 5 && [ ! -s "$WORK.bin/stderr" ] ;;
	[2-5]) [ "$(wc -l <"$WORK.bin/stderr")" = 1 ] && grep -qE \
		'^(Could not open file (src|out) for|Error (reading from|writing to) file)' \
		"$WORK.bin/stderr" ;;
	*) false ;;
	esac
}

@test "no injected fault puts the report into a file that is standard output" {
	printf abcde >src
	cp src orig
	local stdout file call k err
	for stdout in src out; do
		for file in src out "$WORK/src" "$WORK/out"; do
			for call in "$BY_NAME" %%stat /^open /^ftruncate read /^write close; do
				for k in 1 2 3; do
					for err in EIO EPERM; do
						rm -f out
						settled bash -c 'inject "$0" "$1" src out >>"$2"' \
							"$call:error=$err:when=$k" "$file" "$stdout"
						sound "$status" || {
							echo ">>$stdout $call $file $k $err: status $status"
							cat "$WORK.bin/stderr"
							od -c src | head -n 3
							return 1
						}
					done
				done
			done
		done
	done
}
