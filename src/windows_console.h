// What pwlgen does differently on Windows: the console window of its own,
// started by a double-click, a shortcut or the Start menu, which stays open
// until it has been read; the phrase typed at a console, taken as UTF-8;
// the messages to a console, written as wide characters so that they read
// right whatever its code page; the Documents folder of --documents.
// Elsewhere, these are the C library's calls or do nothing. It knows
// nothing of the rest of pwlgen: what can fail here gives the system's
// reason back, and the caller decides.
#ifndef PWLGEN_WINDOWS_CONSOLE_H
#define PWLGEN_WINDOWS_CONSOLE_H

#include <cstdarg>
#include <cstdio>

#ifdef _WIN32
// When pwlgen has a console window of its own, arms the wait: every exit,
// a refusal included, then waits for Enter first.
void fenetre_armer_attente(void);
// The wait then also says that the file nom_fichier got the given number
// of numbered lines, and in which folder it was written.
void fenetre_fichier_ecrit(const char *nom_fichier, int lignes);
// The Documents folder of the user who runs pwlgen, as Explorer shows it:
// trouver_documents finds it, then entrer_dans_documents makes it the
// current folder. Each gives nullptr, or the system's reason in UTF-8.
const char *trouver_documents(void);
const char *entrer_dans_documents(void);

// Standard input a byte at a time, as getchar, ungetc and ferror. From a
// console, the characters typed come as their UTF-8 bytes, and a Ctrl-Z
// ends the input; from a pipe or a file, the bytes are those sent.
int entree_octet(void);
void entree_rendre(int c);
bool entree_en_erreur(void);

// The UTF-8 text of argument i as it was given, which argv[i], in the
// ANSI code page, may have lost.
const char *argument_donne(int i, const char *argv_i);

// Writes "pwlgen: ", the message and a newline on stderr: as wide
// characters to a console, as UTF-8 elsewhere.
void dire_echec(const char *fmt, va_list ap);
#else
inline void fenetre_armer_attente(void) {}
inline void fenetre_fichier_ecrit(const char *, int) {}

inline int entree_octet(void) { return getchar(); }
inline void entree_rendre(int c) { ungetc(c, stdin); }
inline bool entree_en_erreur(void) { return ferror(stdin) != 0; }

inline const char *argument_donne(int, const char *argv_i) { return argv_i; }

[[gnu::format(printf, 1, 0)]] inline void dire_echec(const char *fmt, va_list ap)
{
	fputs("pwlgen: ", stderr);
	vfprintf(stderr, fmt, ap);
	fputc('\n', stderr);
}
#endif

#endif
