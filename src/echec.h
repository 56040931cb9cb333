// The one way a run stops on a failure: a one-line message on stderr and
// the exit status 1. Every source of the tool may use it.
#ifndef PWLGEN_ECHEC_H
#define PWLGEN_ECHEC_H

// The answer of the dialogue that a refusal is about: where the refusal is
// decided, it is set before echec, and the page reads it from the
// WebAssembly build after the run to mark that answer's field. A failure
// of the system or a refused argument is about no answer.
constexpr int REPONSE_AUCUNE = 0;
constexpr int REPONSE_PHRASE = 1;  // the first answer
constexpr int REPONSE_NOMBRE = 2;  // the second, the count
extern int reponse_refusee;

// Prints "pwlgen: " and the message on stderr, then ends the run with status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void echec(const char *fmt, ...);

#endif
