# The registry: reg_query, reg_value, documents_at.
. "${BASH_SOURCE[0]%/*}/wine_lib_prefix.sh"

# reg_query ARG...: reg query's lines, started again when wine ends it unheard; 1 when absent,
# any other failure fails the scenario
reg_query() {
	local out status=0
	out=$(started_again "$scratch/reg-said" system32 reg query "$@") || status=$?
	out=$out$(cat "$scratch/reg-said")
	if [ "$status" = 0 ]; then
		tr -d '\r' <<< "$out"
		return 0
	fi
	grep -q "Unable to find the specified registry" <<< "$out" ||
		fail_scenario "reg query $* failed with status $status, saying: $(printf %q "$out")"
	return 1
}

# reg_value KEY NAME: the value's data; 1 when absent
reg_value() {
	local out
	out=$(reg_query "$1" /v "$2") || return 1
	sed -n "s/^ *$2 \{4\}REG_[A-Z_]* \{4\}//Ip; s/^ *$2 \{4\}REG_[A-Z_]*\$//Ip" <<< "$out" | grep '' ||
		fail_scenario "reg query $1 /v $2 shows no data of $2:"$'\n'"$out"
}

# Where Windows keeps the user's Documents folder.
SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'

# documents_at WINDOWS_PATH: the user's Documents folder is now there
documents_at() {
	system32 reg add "$SHELL_FOLDERS" /v Personal /t REG_EXPAND_SZ /d "$1" /f >/dev/null
}
