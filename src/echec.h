// The one way a run stops on a failure: a one-line message on stderr and
// the exit status 1. Every source of the tool may use it.
#ifndef PWLGEN_ECHEC_H
#define PWLGEN_ECHEC_H

// Prints "pwlgen: " and the message on stderr, then ends the run with status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void echec(const char *fmt, ...);

#endif
