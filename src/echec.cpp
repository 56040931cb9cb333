#include "echec.h"
#include "windows_console.h"

#include <cstdarg>
#include <cstdlib>

int reponse_refusee = REPONSE_AUCUNE;

void echec(const char *fmt, ...)
{
	va_list ap;

	va_start(ap, fmt);
	dire_echec(fmt, ap);
	va_end(ap);
	exit(1);
}
