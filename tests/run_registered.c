/* The wine test's stand-in for a package manager: runs a value of pwlgen's
 * uninstall entry as winget runs it, as one CreateProcessW of the string
 * as it stands, with no shell between, waits for it and exits with its
 * exit code.
 *   run_registered [--restricted] HKCU|HKLM VALUE [ARGUMENT]
 *     ARGUMENT is added after a blank, as a tool adds /S to UninstallString;
 *     --restricted runs it with Administrators as a deny-only group, as a
 *     user without administrator rights has it
 *   run_registered --print HKCU|HKLM VALUE
 *     prints the value in UTF-8, as reg.exe under wine does not
 *   run_registered --twice HKCU|HKLM VALUE
 *     two runs started together (both loaded before either runs); prints
 *     their two exit codes
 *   run_registered [--restricted] --command LINE
 *     LINE itself, as one CreateProcessW, as a package manager starts an
 *     installer with its options (NSIS takes /D= only unquoted, last)
 *   run_registered --run PROGRAM [ARGUMENT...]
 *     PROGRAM with those arguments, quoted as the C runtime splits them,
 *     given this one's standard streams, as a shell starts it; a start
 *     again is said in the record alone
 * A failure of its own prints a line on stderr and exits with 255. A process
 * that wine could not start is started again, twice at most, saying so on
 * stderr. With RUN_REGISTERED_RECORD naming a file, it appends there a
 * line as it starts, before anything else, then each program's pid once
 * started and its whole exit code once ended: a status with no line there
 * came from a launcher that never ran. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <wchar.h>

#define KEY L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pwlgen"
#define COMMAND_SIZE 4096
#define OWN_FAILURE 255
#define TRIES 3

static wchar_t command[COMMAND_SIZE];

/* a line appended to $RUN_REGISTERED_RECORD, closed at once */
static void record(const char *format, ...)
{
	const wchar_t *name = _wgetenv(L"RUN_REGISTERED_RECORD");
	DWORD error = GetLastError();
	va_list list;
	FILE *f;

	if (name && (f = _wfopen(name, L"a"))) {
		va_start(list, format);
		vfprintf(f, format, list);
		va_end(list);
		fclose(f);
	}
	SetLastError(error);
}

static int failed(const char *what)
{
	record("%s: error %lu\n", what, GetLastError());
	fprintf(stderr, "run_registered: %s: error %lu\n", what, GetLastError());
	return OWN_FAILURE;
}

/* command: the value NAME of the entry under ROOT, and ARGUMENT after it */
static int read_command(const wchar_t *root, const wchar_t *name, const wchar_t *argument)
{
	HKEY hive = wcscmp(root, L"HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
	DWORD size = sizeof command;
	LSTATUS status = RegGetValueW(hive, KEY, name, RRF_RT_REG_SZ, NULL, command, &size);

	if (status != ERROR_SUCCESS) {
		SetLastError((DWORD)status);
		return failed("no such value in the entry");
	}
	if (argument) {
		if (wcslen(command) + 1 + wcslen(argument) >= COMMAND_SIZE) {
			SetLastError(ERROR_INSUFFICIENT_BUFFER);
			return failed("the command is too long");
		}
		wcscat(command, L" ");
		wcscat(command, argument);
	}
	return 0;
}

/* a token of this process with Administrators for deny only */
static HANDLE restricted_token(void)
{
	SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
	SID_AND_ATTRIBUTES deny = { 0 };
	HANDLE token, restricted = NULL;

	if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &token))
		return NULL;
	if (AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0,
	                             0, 0, 0, 0, 0, &deny.Sid)) {
		if (!CreateRestrictedToken(token, 0, 1, &deny, 0, NULL, 0, NULL, &restricted))
			restricted = NULL;
		FreeSid(deny.Sid);
	}
	CloseHandle(token);
	return restricted;
}

/* ARGUMENT appended to command after a blank, quoted as the C runtime
 * reads it back; 0 when it does not fit */
static int append_argument(const wchar_t *argument)
{
	size_t n = wcslen(command), slashes = 0;
	const wchar_t *c;

	/* the worst case: every character escaped, two quotes, a blank */
	if (n + 2 * wcslen(argument) + 4 >= COMMAND_SIZE)
		return 0;
	if (n)
		command[n++] = L' ';
	if (*argument && !wcspbrk(argument, L" \t\"")) {
		wcscpy(command + n, argument);
		return 1;
	}
	command[n++] = L'"';
	for (c = argument;; c++) {
		if (*c == L'\\') {
			slashes++;
			continue;
		}
		/* backslashes doubled before a quote, the closing one too */
		if (*c == L'"' || !*c)
			slashes *= 2;
		while (slashes) {
			command[n++] = L'\\';
			slashes--;
		}
		if (!*c)
			break;
		if (*c == L'"')
			command[n++] = L'\\';
		command[n++] = *c;
	}
	command[n++] = L'"';
	command[n] = 0;
	return 1;
}

/* command started, suspended when SUSPENDED, given this process's standard
 * streams when STREAMS; its process and main thread */
static BOOL start(HANDLE token, BOOL suspended, BOOL streams, PROCESS_INFORMATION *process)
{
	STARTUPINFOW info = { 0 };
	DWORD flags = suspended ? CREATE_SUSPENDED : 0;
	BOOL started;
	int try;

	info.cb = sizeof info;
	if (streams) {
		info.dwFlags = STARTF_USESTDHANDLES;
		info.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
		info.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
		info.hStdError = GetStdHandle(STD_ERROR_HANDLE);
	}
	for (try = 1;; try++) {
		if (token)
			started = CreateProcessAsUserW(token, NULL, command, NULL, NULL, FALSE, flags,
			                               NULL, NULL, &info, process);
		else
			started = CreateProcessW(NULL, command, NULL, NULL, streams, flags, NULL, NULL,
			                         &info, process);
		if (started)
			record("pid %lu\n", process->dwProcessId);
		/* wine's word for a child that died before its first instruction */
		if (started || GetLastError() != ERROR_INTERNAL_ERROR || try == TRIES)
			return started;
		record("CreateProcessW: error %lu, started again\n", GetLastError());
		/* the program's stderr is its own, said in the record alone */
		if (!streams)
			fprintf(stderr, "run_registered: CreateProcessW: error %lu, the process ended "
			                "before it started; started again\n", GetLastError());
	}
}

static DWORD wait_for(PROCESS_INFORMATION *process)
{
	DWORD code = OWN_FAILURE;

	WaitForSingleObject(process->hProcess, INFINITE);
	if (!GetExitCodeProcess(process->hProcess, &code))
		code = OWN_FAILURE;
	record("pid %lu exit code 0x%08lx\n", process->dwProcessId, code);
	CloseHandle(process->hThread);
	CloseHandle(process->hProcess);
	return code;
}

int wmain(int argc, wchar_t **argv)
{
	PROCESS_INFORMATION first, second;
	HANDLE token = NULL;
	int status, i;

	record("started\n");
	if (argc == 4 && wcscmp(argv[1], L"--print") == 0) {
		static char utf8[4 * COMMAND_SIZE];
		if ((status = read_command(argv[2], argv[3], NULL)) != 0)
			return status;
		if (!WideCharToMultiByte(CP_UTF8, 0, command, -1, utf8, sizeof utf8, NULL, NULL))
			return failed("WideCharToMultiByte");
		printf("%s\n", utf8);
		return 0;
	}
	if (argc == 4 && wcscmp(argv[1], L"--twice") == 0) {
		if ((status = read_command(argv[2], argv[3], NULL)) != 0)
			return status;
		if (!start(NULL, TRUE, FALSE, &first))
			return failed("CreateProcessW");
		if (!start(NULL, TRUE, FALSE, &second))
			return failed("CreateProcessW");
		ResumeThread(first.hThread);
		ResumeThread(second.hThread);
		status = (int)wait_for(&first);
		printf("%d %lu\n", status, wait_for(&second));
		return 0;
	}
	if (argc > 1 && wcscmp(argv[1], L"--restricted") == 0) {
		if (!(token = restricted_token()))
			return failed("CreateRestrictedToken");
		argc--, argv++;
	}
	if (argc == 3 && wcscmp(argv[1], L"--command") == 0) {
		if (wcslen(argv[2]) >= COMMAND_SIZE) {
			SetLastError(ERROR_INSUFFICIENT_BUFFER);
			return failed("the command is too long");
		}
		wcscpy(command, argv[2]);
		if (!start(token, FALSE, FALSE, &first))
			return failed("CreateProcessW");
		return (int)wait_for(&first);
	}
	if (argc >= 3 && !token && wcscmp(argv[1], L"--run") == 0) {
		for (i = 2; i < argc; i++)
			if (!append_argument(argv[i])) {
				SetLastError(ERROR_INSUFFICIENT_BUFFER);
				return failed("the command is too long");
			}
		if (!start(NULL, FALSE, TRUE, &first))
			return failed("CreateProcessW");
		return (int)wait_for(&first);
	}
	if (argc != 3 && argc != 4) {
		fprintf(stderr, "run_registered: [--restricted] HKCU|HKLM VALUE [ARGUMENT], "
		                "[--restricted] --command LINE, --run PROGRAM [ARGUMENT...], "
		                "or --print or --twice HKCU|HKLM VALUE\n");
		return OWN_FAILURE;
	}
	if ((status = read_command(argv[1], argv[2], argc == 4 ? argv[3] : NULL)) != 0)
		return status;
	if (!start(token, FALSE, FALSE, &first))
		return failed("CreateProcessW");
	return (int)wait_for(&first);
}
