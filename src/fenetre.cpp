// Windows only. A console window that pwlgen has to itself closes the
// moment the process ends, so that neither a refusal nor the folder of the
// file could be read.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shlobj.h>

#include "fenetre.h"

#include "expansion.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <direct.h>

constexpr DWORD FOLDER_SIZE = 32768;     // wide characters of the longest path, with its zero
constexpr DWORD REASON_SIZE = 256;       // bytes of a system message, with its zero
constexpr DWORD ENTER_SIZE = 64;         // wide characters read at a time while waiting

static wchar_t dossier[FOLDER_SIZE];
static char raison[REASON_SIZE];
static bool fichier_ecrit;
static int lignes_ecrites;  // numbered lines of the file written

// Alone on its console, with standard input and output on it: a window of
// its own. From a Command Prompt the console has two processes or more;
// with a pipe or a file there is no console mode.
static bool fenetre_a_soi(void)
{
	DWORD processus[2], mode;
	return GetConsoleProcessList(processus, 2) == 1 &&
	       GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) &&
	       GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

// The folder's path goes through the wide-character call, so that it reads
// right whatever the console's code page.
static void dire_ou(void)
{
	DWORD n = GetCurrentDirectoryW(FOLDER_SIZE, dossier);
	DWORD ecrit;
	if (n == 0 || n >= FOLDER_SIZE)
		return;
	printf("%s (%d %s) est ecrit dans le dossier ", PWL_FILE_NAME, lignes_ecrites,
	       lignes_ecrites == 1 ? "ligne numerotee" : "lignes numerotees");
	fflush(stdout);
	WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), dossier, n, &ecrit, nullptr);
	printf("\n");
}

// Runs at every exit. The end of the count's line is already in the C
// library's buffer; what the console still holds was typed after it, such
// as a second Enter, and is dropped, so that only an Enter pressed after
// the message ends the wait. The run is over and its status stands, so
// what fails here is not reported.
static void attendre_entree(void)
{
	HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
	wchar_t lu[ENTER_SIZE];
	DWORD n;

	if (fichier_ecrit)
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

void fenetre_fichier_ecrit(int nb_rep)
{
	fichier_ecrit = true;
	lignes_ecrites = nb_rep > 1 ? nb_rep : 1;  // rediger writes the phrase once for 1 or less
}

static const char *raison_systeme(HRESULT hr)
{
	DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
	                         nullptr, (DWORD)hr, 0, raison, REASON_SIZE, nullptr);
	while (n > 0 && (raison[n - 1] == '\r' || raison[n - 1] == '\n' || raison[n - 1] == ' '))
		raison[--n] = '\0';
	if (n == 0)
		snprintf(raison, REASON_SIZE, "erreur 0x%08lx", (unsigned long)hr);
	return raison;
}

void aller_dans_documents(void)
{
	wchar_t *chemin = nullptr;
	HRESULT hr = SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &chemin);
	if (FAILED(hr)) {
		CoTaskMemFree(chemin);
		echec("dossier Documents introuvable: %s", raison_systeme(hr));
	}
	int rc = _wchdir(chemin);
	int erreur = errno;
	CoTaskMemFree(chemin);
	if (rc != 0)
		echec("impossible d'entrer dans le dossier Documents: %s", strerror(erreur));
}
