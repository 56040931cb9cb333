// Windows only. A console window that pwlgen has to itself closes the
// moment the process ends, so that neither a refusal nor the folder of the
// file could be read. A console hands the C library its text in the OEM
// code page, which no Windows program reads as the characters typed, and
// shows the bytes written to it in that code page too: pwlgen reads and
// writes its console as wide characters instead.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "windows_console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

constexpr DWORD FOLDER_SIZE = 32768;     // wide characters of the longest path, with its zero
constexpr DWORD REASON_SIZE = 512;       // wide characters of a system message, with its zero
constexpr DWORD ENTER_SIZE = 64;         // wide characters read at a time while waiting
constexpr DWORD READ_SIZE = 1024;        // wide characters read at a time from the console
constexpr int COMMAND_LINE_SIZE = 32768; // wide characters of the longest command line
constexpr wchar_t CTRL_Z = 0x1A;
// UTF-8 takes at most 3 bytes for each UTF-16 unit: 4 for a surrogate pair
constexpr int UTF8_PER_UNIT = 3;
constexpr int ARGUMENT_SIZE = UTF8_PER_UNIT * COMMAND_LINE_SIZE;
constexpr int MESSAGE_SIZE = ARGUMENT_SIZE + 512;  // an argument echoed, and the words around it

static wchar_t dossier[FOLDER_SIZE];
static wchar_t raison_large[REASON_SIZE];
static char raison[UTF8_PER_UNIT * REASON_SIZE];
static const char *fichier_ecrit;  // the file's name, once it is written
static int lignes_ecrites;         // its numbered lines

static bool est_console(DWORD flux)
{
	DWORD mode;
	return GetConsoleMode(GetStdHandle(flux), &mode) != 0;
}

// Alone on its console, with standard input and output on it: a window of
// its own. From a Command Prompt the console has two processes or more;
// with a pipe or a file there is no console mode.
static bool fenetre_a_soi(void)
{
	DWORD processus[2];
	return GetConsoleProcessList(processus, 2) == 1 && est_console(STD_INPUT_HANDLE) &&
	       est_console(STD_OUTPUT_HANDLE);
}

// The folder's path goes on a line of its own, so that the line of words
// fits an 80-column console whatever the path's length, and through the
// wide-character call, so that it reads right whatever the code page.
static void dire_ou(void)
{
	DWORD n = GetCurrentDirectoryW(FOLDER_SIZE, dossier);
	DWORD ecrit;
	if (n == 0 || n >= FOLDER_SIZE)
		return;
	printf("%s (%d %s) est ecrit dans le dossier\n", fichier_ecrit, lignes_ecrites,
	       lignes_ecrites == 1 ? "ligne numerotee" : "lignes numerotees");
	fflush(stdout);
	WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), dossier, n, &ecrit, nullptr);
	printf("\n");
}

// Runs at every exit. The count's line has been read to its end; what the
// console still holds was typed after it, such as a second Enter, and is
// dropped, so that only an Enter pressed after the message ends the wait.
// The run is over and its status stands, so what fails here is not
// reported.
static void attendre_entree(void)
{
	HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
	wchar_t lu[ENTER_SIZE];
	DWORD n;

	if (fichier_ecrit != nullptr)
		dire_ou();
	printf("Appuyez sur Entree pour fermer cette fenetre.");
	fflush(stdout);
	FlushConsoleInputBuffer(in);
	while (ReadConsoleW(in, lu, ENTER_SIZE, &n, nullptr) && n > 0)
		if (wmemchr(lu, L'\n', n) != nullptr || wmemchr(lu, L'\r', n) != nullptr)
			break;
}

void fenetre_armer_attente(void)
{
	if (fenetre_a_soi())
		atexit(attendre_entree);
}

void fenetre_fichier_ecrit(const char *nom_fichier, int lignes)
{
	fichier_ecrit = nom_fichier;
	lignes_ecrites = lignes;
}

// The console's input: what one read gave, as UTF-8, and how far it is taken.
static wchar_t saisie[READ_SIZE + 1];  // one more for half a pair carried over
static char octets[UTF8_PER_UNIT * (READ_SIZE + 1)];
static int nb_octets, pris;
static int rendu = EOF;      // the byte given back, if any
static wchar_t moitie;       // the first half of a surrogate pair that the last read split
static bool saisie_finie, saisie_en_erreur;

static bool entree_console(void)
{
	static const bool console = est_console(STD_INPUT_HANDLE);
	return console;
}

// One read of the console: a line, or its first READ_SIZE characters.
static void lire_console(void)
{
	DWORD debut = 0, n;
	if (moitie != 0) {
		saisie[debut++] = moitie;
		moitie = 0;
	}
	if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), saisie + debut, READ_SIZE, &n, nullptr)) {
		saisie_en_erreur = true;
		errno = EIO;
		n = 0;
	}
	if (n == 0)
		saisie_finie = true;
	n += debut;
	// as the C library's text mode does, a Ctrl-Z ends the input
	const wchar_t *z = wmemchr(saisie, CTRL_Z, n);
	if (z != nullptr) {
		n = (DWORD)(z - saisie);
		saisie_finie = true;
	}
	if (!saisie_finie && n > 0 && IS_HIGH_SURROGATE(saisie[n - 1]))
		moitie = saisie[--n];
	nb_octets = n == 0 ? 0
	                   : WideCharToMultiByte(CP_UTF8, 0, saisie, (int)n, octets,
	                                         (int)sizeof octets, nullptr, nullptr);
	pris = 0;
}

int entree_octet(void)
{
	if (!entree_console())
		return getchar();
	if (rendu != EOF) {
		int c = rendu;
		rendu = EOF;
		return c;
	}
	while (pris == nb_octets) {
		if (saisie_finie)
			return EOF;
		lire_console();
	}
	return (unsigned char)octets[pris++];
}

void entree_rendre(int c)
{
	if (entree_console())
		rendu = c;
	else
		ungetc(c, stdin);
}

bool entree_en_erreur(void)
{
	return entree_console() ? saisie_en_erreur : ferror(stdin) != 0;
}

static char argument[ARGUMENT_SIZE];

const char *argument_donne(int i, const char *argv_i)
{
	int n;
	wchar_t **args = CommandLineToArgvW(GetCommandLineW(), &n);
	const char *donne = argv_i;
	if (args != nullptr && i < n &&
	    WideCharToMultiByte(CP_UTF8, 0, args[i], -1, argument, ARGUMENT_SIZE, nullptr,
	                        nullptr) > 0)
		donne = argument;
	LocalFree(args);
	return donne;
}

static char message[MESSAGE_SIZE];
static wchar_t message_large[MESSAGE_SIZE];

void dire_echec(const char *fmt, va_list ap)
{
	size_t n = (size_t)snprintf(message, MESSAGE_SIZE, "pwlgen: ");
	int lu = vsnprintf(message + n, MESSAGE_SIZE - n, fmt, ap);
	if (lu > 0)
		n += (size_t)lu < MESSAGE_SIZE - n ? (size_t)lu : MESSAGE_SIZE - n - 1;
	if (n < MESSAGE_SIZE - 1)
		message[n++] = '\n';
	message[n] = '\0';

	DWORD ecrit;
	int w = MultiByteToWideChar(CP_UTF8, 0, message, -1, message_large, MESSAGE_SIZE);
	if (est_console(STD_ERROR_HANDLE) && w > 1)
		WriteConsoleW(GetStdHandle(STD_ERROR_HANDLE), message_large, (DWORD)w - 1, &ecrit,
		              nullptr);
	else
		fputs(message, stderr);
}

// The system's words for an error code, in UTF-8.
static const char *raison_systeme(DWORD code)
{
	DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
	                         code, 0, raison_large, REASON_SIZE, nullptr);
	while (n > 0 && (raison_large[n - 1] == L'\r' || raison_large[n - 1] == L'\n' ||
	                 raison_large[n - 1] == L' '))
		n--;
	int octets_raison = n == 0 ? 0
	                           : WideCharToMultiByte(CP_UTF8, 0, raison_large, (int)n, raison,
	                                                 (int)sizeof raison - 1, nullptr, nullptr);
	if (octets_raison <= 0)
		snprintf(raison, sizeof raison, "erreur 0x%08lx", (unsigned long)code);
	else
		raison[octets_raison] = '\0';
	return raison;
}

static wchar_t *documents;  // the shell's copy of the path, until it is entered

const char *trouver_documents(void)
{
	HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &documents);
	if (SUCCEEDED(hr))
		return nullptr;
	CoTaskMemFree(documents);
	documents = nullptr;
	return raison_systeme((DWORD)hr);
}

const char *entrer_dans_documents(void)
{
	// the C library's chdir would report a file there as EINVAL
	BOOL entre = SetCurrentDirectoryW(documents);
	DWORD erreur = GetLastError();
	CoTaskMemFree(documents);
	documents = nullptr;
	return entre ? nullptr : raison_systeme(erreur);
}
