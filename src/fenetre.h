// The console window of pwlgen's own on Windows: started by a double-click,
// a shortcut or the Start menu, it stays open until it has been read.
// Elsewhere, and on Windows when pwlgen shares its console or its standard
// streams are pipes or files, these do nothing.
#ifndef PWLGEN_FENETRE_H
#define PWLGEN_FENETRE_H

#ifdef _WIN32
// When pwlgen has a console window of its own, makes every exit, a refusal
// included, wait for Enter first.
void fenetre_ouvrir(void);
// The wait then also says in which folder PWL_File1.txt was written.
void fenetre_fichier_ecrit(void);
// Enters the Documents folder of the user who runs pwlgen, as Explorer
// shows it; refuses the run when it cannot be found or entered.
void aller_dans_documents(void);
#else
inline void fenetre_ouvrir(void) {}
inline void fenetre_fichier_ecrit(void) {}
#endif

#endif
