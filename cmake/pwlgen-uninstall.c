/* pwlgen-uninstall.exe: the command that pwlgen's uninstall entry registers,
 * as UninstallString ("FOLDER\pwlgen-uninstall.exe") and as
 * QuietUninstallString (the same with /S). The installer puts it beside
 * Uninstall.exe; the ZIP has no such file.
 *
 * It finds the install folder from its own path: no folder name is ever on
 * a command line that a shell reads. It copies Uninstall.exe to a name of
 * its own in that folder, runs the copy with _?=FOLDER (NSIS then works on
 * FOLDER and does not hand over to a copy in %TEMP% that would end at
 * once), waits for it, and returns its status: 0 done, 2 stopped while
 * pwlgen runs, 740 when an install for all users is uninstalled without
 * administrator rights (interactively it starts itself again elevated
 * first), 4 when it could not start the uninstaller, with nothing changed.
 *
 * The copy runs with TMP and TEMP set to the install folder, so that the
 * uninstaller's own temporary files stay out of a folder that someone else
 * may write: an install for all users has administrators' rights on its
 * folder. Once the uninstall is done this exe, which cannot delete itself
 * while it runs, renames itself into the caller's temporary folder
 * (pwlgen-uninstall-PID.exe, deleted by the next pwlgen setup) and removes
 * the folder if nothing else is left in it and the install made it (its
 * entry's MadeFolder, which an install that recorded nothing did not
 * write: such an install made its folder); on another drive it stays in
 * the folder. With administrator rights its file, and a folder it stays
 * in, are also deleted at the next restart.
 *
 * Two at once: one waits for the other, and finds the install gone, 0. */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#include <wchar.h>

/* longer than any path the installer accepts, which stays under MAX_PATH */
#define PATH_SIZE 1024
#define UNINSTALL_KEY L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\pwlgen"
#define UNINSTALLER L"Uninstall.exe"
#define STATUS_FAILED 4
#define STATUS_ELEVATION_REQUIRED 740 /* ERROR_ELEVATION_REQUIRED */
#define COPY_TRIES 100
/* a process that has ended may hold its image for a moment */
#define DELETE_TRIES 100
#define DELETE_PAUSE_MS 50

static wchar_t self[PATH_SIZE];      /* this exe */
static wchar_t folder[PATH_SIZE];    /* the install folder, which holds it */
static wchar_t temporary[PATH_SIZE]; /* the caller's temporary folder */
static wchar_t copy[PATH_SIZE];      /* the copy of Uninstall.exe that runs */
static wchar_t moved[PATH_SIZE];     /* where this exe goes once done */
static wchar_t command[2 * PATH_SIZE + 16];
static wchar_t entry[PATH_SIZE];
static wchar_t original[PATH_SIZE];  /* Uninstall.exe */
static BOOL made_folder;             /* the install made its folder */

/* whether the command line holds /S after the program's name */
static BOOL silent(void)
{
	const wchar_t *p = GetCommandLineW();
	wchar_t end = L' ';

	if (*p == L'"') {
		end = L'"';
		p++;
	}
	while (*p && *p != end)
		p++;
	while (*p) {
		while (*p == L' ' || *p == L'\t' || *p == L'"')
			p++;
		if ((p[0] == L'/' || p[0] == L'-') && (p[1] == L'S' || p[1] == L's') &&
		    (p[2] == 0 || p[2] == L' ' || p[2] == L'\t'))
			return TRUE;
		while (*p && *p != L' ' && *p != L'\t')
			p++;
	}
	return FALSE;
}

/* whether the uninstall entry under root names this folder */
static BOOL entry_names_folder(HKEY root)
{
	DWORD size = sizeof entry;

	if (RegGetValueW(root, UNINSTALL_KEY, L"InstallLocation", RRF_RT_REG_SZ, NULL, entry,
	                 &size) != ERROR_SUCCESS)
		return FALSE;
	return CompareStringOrdinal(entry, -1, folder, -1, TRUE) == CSTR_EQUAL;
}

/* whether the install made its folder, as the entry that names the folder
 * records; TRUE when it says nothing, as an earlier build's does not */
static BOOL folder_made(void)
{
	HKEY root = HKEY_CURRENT_USER;
	DWORD made = 0, size = sizeof made;
	LSTATUS got;

	if (!entry_names_folder(root))
		root = HKEY_LOCAL_MACHINE;
	if (!entry_names_folder(root))
		return TRUE;
	got = RegGetValueW(root, UNINSTALL_KEY, L"MadeFolder", RRF_RT_REG_DWORD, NULL, &made, &size);
	if (got == ERROR_FILE_NOT_FOUND)
		return TRUE;
	return got == ERROR_SUCCESS && made != 0;
}

/* an enabled member of Administrators: an elevated token, not a filtered one */
static BOOL administrator(void)
{
	SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
	PSID admins;
	BOOL member = FALSE;

	if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID,
	                              DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &admins))
		return FALSE;
	if (!CheckTokenMembership(NULL, admins, &member))
		member = FALSE;
	FreeSid(admins);
	return member;
}

/* this exe again, elevated, waited for; its status, 740 when refused */
static DWORD elevated(void)
{
	SHELLEXECUTEINFOW run = { 0 };
	DWORD status = STATUS_ELEVATION_REQUIRED;

	run.cbSize = sizeof run;
	run.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
	run.lpVerb = L"runas";
	run.lpFile = self;
	run.nShow = SW_SHOWNORMAL;
	if (!ShellExecuteExW(&run) || !run.hProcess)
		return STATUS_ELEVATION_REQUIRED;
	WaitForSingleObject(run.hProcess, INFINITE);
	if (!GetExitCodeProcess(run.hProcess, &status))
		status = STATUS_FAILED;
	CloseHandle(run.hProcess);
	return status;
}

static BOOL fits(int written) { return written > 0 && written < PATH_SIZE; }

/* Uninstall.exe copied to a name no other file has; FALSE when it cannot be */
static BOOL make_copy(void)
{
	int i;

	for (i = 0; i < COPY_TRIES; i++) {
		if (!fits(swprintf(copy, PATH_SIZE, L"%ls\\Uninstall-%lx-%d.exe", folder,
		                   GetCurrentProcessId(), i)))
			return FALSE;
		if (CopyFileW(original, copy, TRUE))
			return TRUE;
		if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
			return FALSE;
	}
	return FALSE;
}

/* the copy run on the folder and waited for; its status */
static DWORD run_copy(BOOL quiet)
{
	STARTUPINFOW start = { 0 };
	PROCESS_INFORMATION process;
	DWORD status = STATUS_FAILED;

	start.cb = sizeof start;
	if (!fits(swprintf(command, sizeof command / sizeof *command, L"\"%ls\"%ls _?=%ls", copy,
	                   quiet ? L" /S" : L"", folder)))
		return STATUS_FAILED;
	if (!SetEnvironmentVariableW(L"TMP", folder) || !SetEnvironmentVariableW(L"TEMP", folder))
		return STATUS_FAILED;
	if (!CreateProcessW(copy, command, NULL, NULL, FALSE, 0, NULL, NULL, &start, &process))
		return STATUS_FAILED;
	CloseHandle(process.hThread);
	WaitForSingleObject(process.hProcess, INFINITE);
	if (!GetExitCodeProcess(process.hProcess, &status))
		status = STATUS_FAILED;
	CloseHandle(process.hProcess);
	return status;
}

static void delete_copy(void)
{
	int i;

	for (i = 0; i < DELETE_TRIES && !DeleteFileW(copy) &&
	            GetLastError() != ERROR_FILE_NOT_FOUND; i++)
		Sleep(DELETE_PAUSE_MS);
}

/* Out of the emptied folder: this exe into the temporary folder if it is
 * on the same drive, then the folder if nothing is left in it and the
 * install made it. What stays is deleted at the next restart when the
 * rights allow it. */
static void leave_folder(void)
{
	const wchar_t *left = self;

	if (temporary[0] && fits(swprintf(moved, PATH_SIZE, L"%lspwlgen-uninstall-%lu.exe",
	                                  temporary, GetCurrentProcessId())) &&
	    MoveFileExW(self, moved, MOVEFILE_REPLACE_EXISTING))
		left = moved;
	MoveFileExW(left, NULL, MOVEFILE_DELAY_UNTIL_REBOOT);
	if (!made_folder)
		return;
	if (!RemoveDirectoryW(folder) && left == self)
		MoveFileExW(folder, NULL, MOVEFILE_DELAY_UNTIL_REBOOT);
}

/* the uninstall itself, one at a time; its status */
static DWORD uninstall(BOOL quiet)
{
	DWORD status;

	if (!fits(swprintf(original, PATH_SIZE, L"%ls\\" UNINSTALLER, folder)))
		return STATUS_FAILED;
	if (GetFileAttributesW(original) == INVALID_FILE_ATTRIBUTES &&
	    (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND))
		return 0; /* an uninstall that ran meanwhile removed the install */
	made_folder = folder_made(); /* the uninstall deletes the entry */
	if (!make_copy())
		return STATUS_FAILED;
	status = run_copy(quiet);
	delete_copy();
	if (status == 0)
		leave_folder();
	return status;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show)
{
	wchar_t system[PATH_SIZE];
	wchar_t *slash;
	DWORD n, status;
	HANDLE lock;
	BOOL quiet = silent();

	(void)instance, (void)previous, (void)line, (void)show;
	n = GetModuleFileNameW(NULL, self, PATH_SIZE);
	if (n == 0 || n >= PATH_SIZE)
		return STATUS_FAILED;
	wcscpy(folder, self);
	slash = wcsrchr(folder, L'\\');
	if (!slash)
		return STATUS_FAILED;
	*slash = 0;
	/* the folder is no one's current folder, so that it can go */
	n = GetSystemDirectoryW(system, PATH_SIZE);
	if (n == 0 || n >= PATH_SIZE || !SetCurrentDirectoryW(system))
		return STATUS_FAILED;
	n = GetTempPathW(PATH_SIZE, temporary);
	if (n == 0 || n >= PATH_SIZE)
		temporary[0] = 0;

	if (!entry_names_folder(HKEY_CURRENT_USER) && entry_names_folder(HKEY_LOCAL_MACHINE) &&
	    !administrator())
		return quiet ? STATUS_ELEVATION_REQUIRED : (int)elevated();

	lock = CreateMutexW(NULL, FALSE, L"Local\\pwlgen-uninstall");
	if (!lock)
		return STATUS_FAILED;
	WaitForSingleObject(lock, INFINITE);
	status = uninstall(quiet);
	ReleaseMutex(lock);
	CloseHandle(lock);
	return (int)status;
}
