// The wine test's hands on the installer's windows and on a console window:
// run in the wine prefix, it reads and drives a window's controls by their
// text, which under wine are no X windows, and reads the screen of a
// program's console.
//
// A window's TITLE is matched with its trailing blanks left out.
//
//   wine_ui.exe show TITLE               each control of the windows TITLE:
//                                        class|state|text, & as written
//   wine_ui.exe wait TITLE [TEXT [STATE]] until a window TITLE shows a control
//                                        TEXT (& left out), checked or
//                                        unchecked when STATE says so
//   wine_ui.exe click TITLE TEXT         clicks the enabled button TEXT
//   wine_ui.exe set TITLE LABEL TEXT     TEXT into the field after LABEL,
//                                        read back
//   wine_ui.exe console EXE [TEXT]       the screen of EXE's console, once it
//                                        shows TEXT
//
// Each waits for what it needs for BOUND_MS at most; status 1 then, with
// what was missing on stderr, 2 for a wrong command line.
#include <windows.h>
#include <tlhelp32.h>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>

const DWORD BOUND_MS = 60000;
const DWORD POLL_MS = 100;
const int TEXT_SIZE = 1024;     // a control's text, & included
const int MAX_CONTROLS = 256;   // controls of the windows of one title
const int MAX_COLUMNS = 512;    // a line of a console's screen
const int MAX_ROWS = 256;

struct Control {
	HWND window;
	wchar_t cls[64];
	wchar_t text[TEXT_SIZE];
	const char *state;  // "checked", "unchecked", or "-" for no check box
	bool enabled;
};

static Control controls[MAX_CONTROLS];
static int control_count;
static const wchar_t *wanted_title;

// put TO TEXT: TEXT in UTF-8 on the stream TO
static void put(FILE *to, const wchar_t *text)
{
	static char bytes[4 * MAX_ROWS * (MAX_COLUMNS + 1)];
	int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
	if (n > 1)
		fwrite(bytes, 1, n - 1, to);
}


static void text_of(HWND window, wchar_t *text, int size)
{
	DWORD_PTR n = 0;
	text[0] = 0;
	if (SendMessageTimeoutW(window, WM_GETTEXT, size, (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &n))
		text[n < (DWORD_PTR)size ? n : size - 1] = 0;
}

// without_accelerators FROM TO: the text FROM as it reads, & left out, && as &
static void without_accelerators(const wchar_t *from, wchar_t *to)
{
	int j = 0;
	for (int i = 0; from[i] && j < TEXT_SIZE - 1; i++) {
		if (from[i] == L'&' && from[i + 1] != L'&')
			continue;
		if (from[i] == L'&')
			i++;
		to[j++] = from[i];
	}
	to[j] = 0;
}

static const char *check_state(HWND window, const wchar_t *cls)
{
	LONG type = GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
	if (wcscmp(cls, L"Button") != 0 ||
	    (type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && type != BS_RADIOBUTTON &&
	     type != BS_AUTORADIOBUTTON && type != BS_3STATE && type != BS_AUTO3STATE))
		return "-";
	return SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "unchecked";
}

static BOOL CALLBACK add_control(HWND window, LPARAM)
{
	if (control_count == MAX_CONTROLS || !IsWindowVisible(window))
		return TRUE;
	Control *c = &controls[control_count++];
	c->window = window;
	GetClassNameW(window, c->cls, 64);
	text_of(window, c->text, TEXT_SIZE);
	c->state = check_state(window, c->cls);
	c->enabled = IsWindowEnabled(window);
	return TRUE;
}

static BOOL CALLBACK add_window(HWND window, LPARAM)
{
	wchar_t title[TEXT_SIZE];
	if (!IsWindowVisible(window))
		return TRUE;
	text_of(window, title, TEXT_SIZE);
	// the pages after the first add a blank to the installer's title
	int end = (int)wcslen(title);
	while (end > 0 && title[end - 1] == L' ')
		title[--end] = 0;
	if (wcscmp(title, wanted_title) == 0)
		EnumChildWindows(window, add_control, 0);
	return TRUE;
}

// read_controls TITLE: the visible controls of every visible window TITLE
static void read_controls(const wchar_t *title)
{
	control_count = 0;
	wanted_title = title;
	EnumWindows(add_window, 0);
}

// find TEXT STATE: the control that reads TEXT, in STATE unless null
static Control *find(const wchar_t *text, const char *state)
{
	wchar_t read[TEXT_SIZE];
	for (int i = 0; i < control_count; i++) {
		without_accelerators(controls[i].text, read);
		if (wcscmp(read, text) == 0 && (!state || strcmp(state, controls[i].state) == 0))
			return &controls[i];
	}
	return nullptr;
}

// wait_for TITLE TEXT STATE ENABLED: the control, once it is there
static Control *wait_for(const wchar_t *title, const wchar_t *text, const char *state, bool enabled)
{
	for (DWORD waited = 0; waited <= BOUND_MS; waited += POLL_MS) {
		read_controls(title);
		Control *c = text ? find(text, state) : (control_count > 0 ? &controls[0] : nullptr);
		if (c && (!enabled || c->enabled))
			return c;
		Sleep(POLL_MS);
	}
	return nullptr;
}

static void show(FILE *to)
{
	for (int i = 0; i < control_count; i++) {
		put(to, controls[i].cls);
		fprintf(to, "|%s%s|", controls[i].state, controls[i].enabled ? "" : ",disabled");
		put(to, controls[i].text);
		fprintf(to, "\n");
	}
}

static int missing(const wchar_t *title, const wchar_t *text)
{
	fprintf(stderr, "wine_ui: after %lu s, no window \"", BOUND_MS / 1000);
	put(stderr, title);
	if (text) {
		fprintf(stderr, "\" showing \"");
		put(stderr, text);
	}
	fprintf(stderr, "\"; the windows of that title hold:\n");
	read_controls(title);
	show(stderr);
	return 1;
}

static int set_text(const wchar_t *title, const wchar_t *label, const wchar_t *text)
{
	wchar_t read[TEXT_SIZE];
	Control *c = wait_for(title, label, nullptr, false);
	if (!c)
		return missing(title, label);
	HWND field = GetWindow(c->window, GW_HWNDNEXT);
	DWORD_PTR result;
	if (!field || !SendMessageTimeoutW(field, WM_SETTEXT, 0, (LPARAM)text, SMTO_ABORTIFHUNG, 5000,
	                                   &result))
		return missing(title, label);
	text_of(field, read, TEXT_SIZE);
	if (wcscmp(read, text) != 0) {
		fprintf(stderr, "wine_ui: the field after \"");
		put(stderr, label);
		fprintf(stderr, "\" reads \"");
		put(stderr, read);
		fprintf(stderr, "\"\n");
		return 1;
	}
	return 0;
}

// console_of EXE: attaches to the console of the running EXE
static bool console_of(const wchar_t *exe)
{
	HANDLE all = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
	PROCESSENTRY32W p;
	p.dwSize = sizeof p;
	DWORD pid = 0;
	for (BOOL more = Process32FirstW(all, &p); more && !pid; more = Process32NextW(all, &p))
		if (_wcsicmp(p.szExeFile, exe) == 0)
			pid = p.th32ProcessID;
	CloseHandle(all);
	FreeConsole();
	return pid && AttachConsole(pid);
}

// read_screen SCREEN SIZE: the attached console's screen into SCREEN, its
// lines ended by \n, blank ones left out
static int read_screen(wchar_t *screen, int size)
{
	HANDLE con = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
	                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
	CONSOLE_SCREEN_BUFFER_INFO info;
	int n = 0;
	screen[0] = 0;
	if (con == INVALID_HANDLE_VALUE)
		return 0;
	if (GetConsoleScreenBufferInfo(con, &info)) {
		int columns = info.dwSize.X < MAX_COLUMNS ? info.dwSize.X : MAX_COLUMNS;
		int rows = info.dwSize.Y < MAX_ROWS ? info.dwSize.Y : MAX_ROWS;
		for (SHORT y = 0; y < rows && n + columns + 2 < size; y++) {
			DWORD got = 0;
			COORD at = {0, y};
			ReadConsoleOutputCharacterW(con, screen + n, columns, at, &got);
			int end = n + (int)got;
			while (end > n && screen[end - 1] == L' ')
				end--;
			if (end > n) {
				screen[end++] = L'\n';
				n = end;
			}
		}
		screen[n] = 0;
	}
	CloseHandle(con);
	return 1;
}

static int console(const wchar_t *exe, const wchar_t *text)
{
	static wchar_t screen[MAX_ROWS * (MAX_COLUMNS + 1) + 1];
	for (DWORD waited = 0; waited <= BOUND_MS; waited += POLL_MS) {
		if (console_of(exe) && read_screen(screen, sizeof screen / sizeof screen[0]) &&
		    (!text || wcsstr(screen, text))) {
			put(stdout, screen);
			return 0;
		}
		Sleep(POLL_MS);
	}
	fprintf(stderr, "wine_ui: after %lu s, no console of ", BOUND_MS / 1000);
	put(stderr, exe);
	fprintf(stderr, " showing \"");
	put(stderr, text ? text : L"");
	fprintf(stderr, "\"; it shows:\n");
	put(stderr, screen);
	return 1;
}

int wmain(int argc, wchar_t **argv)
{
	// lines end with LF alone, as the shell reads them
	_setmode(_fileno(stdout), _O_BINARY);
	_setmode(_fileno(stderr), _O_BINARY);
	const wchar_t *command = argc > 1 ? argv[1] : L"";
	if (wcscmp(command, L"show") == 0 && argc == 3) {
		read_controls(argv[2]);
		show(stdout);
		return 0;
	}
	if (wcscmp(command, L"wait") == 0 && argc >= 3 && argc <= 5) {
		const char *state = nullptr;
		if (argc == 5)
			state = wcscmp(argv[4], L"checked") == 0 ? "checked" : "unchecked";
		return wait_for(argv[2], argc > 3 ? argv[3] : nullptr, state, false) ? 0
		       : missing(argv[2], argc > 3 ? argv[3] : nullptr);
	}
	if (wcscmp(command, L"click") == 0 && argc == 4) {
		Control *c = wait_for(argv[2], argv[3], nullptr, true);
		if (!c)
			return missing(argv[2], argv[3]);
		// posted: what the click opens, a message box, is not waited for
		return PostMessageW(c->window, BM_CLICK, 0, 0) ? 0 : 1;
	}
	if (wcscmp(command, L"set") == 0 && argc == 5)
		return set_text(argv[2], argv[3], argv[4]);
	if (wcscmp(command, L"console") == 0 && (argc == 3 || argc == 4))
		return console(argv[2], argc == 4 ? argv[3] : nullptr);
	fprintf(stderr, "usage: wine_ui.exe show|wait|click|set|console ...\n");
	return 2;
}
