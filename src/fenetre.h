// The console window of pwlgen's own on Windows: started by a double-click,
// a shortcut or the Start menu, it stays open until it has been read.
// Elsewhere, and on Windows when pwlgen shares its console or its standard
// streams are pipes or files, these do nothing.
#ifndef PWLGEN_FENETRE_H
#define PWLGEN_FENETRE_H

#ifdef _WIN32
// When pwlgen has a console window of its own, arms the wait: every exit,
// a refusal included, then waits for Enter first.
void fenetre_armer_attente(void);
// The wait then also says how many numbered lines PWL_File1.txt got, for
// the count nb_rep, and in which folder it was written.
void fenetre_fichier_ecrit(int nb_rep);
// Enters the Documents folder of the user who runs pwlgen, as Explorer
// shows it; refuses the run when it cannot be found or entered.
void aller_dans_documents(void);
#else
inline void fenetre_armer_attente(void) {}
inline void fenetre_fichier_ecrit(int) {}
#endif

#endif
