// pwlgen: asks for a template line and a repetition count, and writes the
// numbered body of a PWL source to PWL_File1.txt.
#include "echec.h"
#include "expansion.h"
#include "windows_console.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef PWLGEN_VERSION
#error "the build defines PWLGEN_VERSION, the project's version"
#endif

char one_string[PHRASE_SIZE];
int nb_rep;

#ifdef _WIN32
static const char USAGE[] = "[--help | --version | --documents]";
static const char AIDE_FIN[] =
	"--documents: ecrit le fichier dans le dossier Documents de l'utilisateur.\n"
	"Voir README.txt, a cote de pwlgen.exe.\n";

static void aller_dans_documents(void)
{
	const char *raison = trouver_documents();
	if (raison != nullptr)
		echec("dossier Documents introuvable: %s", raison);
	raison = entrer_dans_documents();
	if (raison != nullptr)
		echec("impossible d'entrer dans le dossier Documents: %s", raison);
}
#else
static const char USAGE[] = "[--help | --version]";
static const char AIDE_FIN[] = "Voir man pwlgen.\n";
#endif

constexpr int SHOWN_COUNT_SIZE = 24;  // characters of a refused count echoed back, with its zero

[[noreturn]] static void echec_console(void)
{
	echec("ecriture sur la console impossible: %s", strerror(errno));
}

static void invite(const char *question)
{
	if (fputs(question, stdout) == EOF || fputs("\n==>", stdout) == EOF ||
	    fflush(stdout) == EOF)
		echec_console();
}

// Next character of the current line, or EOF at the line end or the end of
// input. A CR right before the newline belongs to the line end, whether or
// not the platform's text mode has removed it already.
static int car_de_ligne(void)
{
	int c = entree_octet();
	if (c == '\n')
		return EOF;
	if (c == '\r') {
		int suivant = entree_octet();
		if (suivant == '\n')
			return EOF;
		entree_rendre(suivant);
	}
	return c;
}

// A read error is no end of input: the run stops before the file is opened,
// so that an earlier file survives.
static void verifier_lecture(void)
{
	if (entree_en_erreur())
		echec("lecture de l'entree impossible: %s", strerror(errno));
}

static void lire_phrase(void)
{
	unsigned long long lu = 0;  // characters before the line end or a zero byte
	bool zero_lu = false;       // a zero byte has ended the phrase
	int c;

	while ((c = car_de_ligne()) != EOF) {
		if (c == '\0')
			zero_lu = true;
		if (zero_lu)
			continue;
		if (lu < PHRASE_MAX)
			one_string[lu] = (char)c;
		lu++;
	}
	verifier_lecture();
	if (lu > PHRASE_MAX) {
		reponse_refusee = REPONSE_PHRASE;
		echec("phrase trop longue: %llu octets, au plus %d", lu, PHRASE_MAX);
	}
	one_string[lu] = '\0';
}

// Reads the count as "%d" does: blanks skipped, an optional sign, the
// digits. The value saturates past COUNT_MAX so that no digit string can
// overflow; the text read is kept for the refusal.
static void lire_nombre(void)
{
	char texte[SHOWN_COUNT_SIZE];
	size_t n = 0;
	bool coupe = false;
	int c;

	do
		c = entree_octet();
	while (c != EOF && isspace(c));

	bool negatif = c == '-';
	if (c == '+' || c == '-') {
		texte[n++] = (char)c;
		c = entree_octet();
	}

	// with no digit, the value stays 0 and the sign stays consumed
	int valeur = 0;
	for (; c != EOF && isdigit(c); c = entree_octet()) {
		if (n < sizeof texte - 1)
			texte[n++] = (char)c;
		else
			coupe = true;
		if (valeur <= COUNT_MAX)
			valeur = valeur * 10 + (c - '0');
	}
	texte[n] = '\0';
	verifier_lecture();
	// the character that stopped the scan is the next reader's, as after "%d"
	entree_rendre(c);

	if (negatif ? -valeur < COUNT_MIN : valeur > COUNT_MAX) {
		reponse_refusee = REPONSE_NOMBRE;
		echec("nombre de repetitions hors limites: %s%s, de %d a %d",
		      texte, coupe ? "..." : "", COUNT_MIN, COUNT_MAX);
	}
	nb_rep = negatif ? -valeur : valeur;
}

static void afficher_aide(void)
{
	if (printf("Usage: pwlgen %s\n"
	           "Ecrit le corps d'une source PWL pour un simulateur SPICE.\n"
	           "pwlgen demande \"Votre phrase\", le modele d'une ligne, ou chaque %c marque\n"
	           "la place du numero, puis \"Combien de repetition voulez vous?\". Il ecrit\n"
	           "%s dans le dossier courant: une ligne d'ouverture, la phrase une\n"
	           "fois par numero, de 1 au nombre donne, et un texte de cloture. Un nombre\n"
	           "de 1, de 0 ou negatif donne une seule ligne, numerotee 1.\n"
	           "Limites: phrase de %d octets (une lettre accentuee en compte deux),\n"
	           "%d marqueurs %c, nombre de %d a %d.\n",
	           USAGE, MARKER, PWL_FILE_NAME, PHRASE_MAX, MEMOIRE_SIZE, MARKER, COUNT_MIN,
	           COUNT_MAX) < 0 ||
	    fputs(AIDE_FIN, stdout) == EOF)
		echec_console();
}

static void repondre(void)
{
	if (fflush(stdout) == EOF)
		echec_console();
	exit(0);
}

// --help, and on Windows its usual spelling /? too.
static bool demande_aide(const char *a)
{
#ifdef _WIN32
	if (strcmp(a, "/?") == 0)
		return true;
#endif
	return strcmp(a, "--help") == 0;
}

// Answers --help and --version, enters the Documents folder for
// --documents on Windows, and refuses any other argument before the
// dialogue, so that PWL_File1.txt is left as it was.
static void options(int argc, char **argv)
{
	for (int i = 1; i < argc; i++) {
		const char *a = argv[i];
		if (demande_aide(a)) {
			afficher_aide();
			repondre();
		} else if (strcmp(a, "--version") == 0) {
			if (puts("pwlgen " PWLGEN_VERSION) == EOF)
				echec_console();
			repondre();
		}
#ifdef _WIN32
		else if (strcmp(a, "--documents") == 0)
			aller_dans_documents();
#endif
		else
			echec("argument inconnu: %s (voir pwlgen --help)", argument_donne(i, a));
	}
}

static void interface(void)
{
	invite("Votre phrase");
	lire_phrase();
	invite("Combien de repetition voulez vous?");
	lire_nombre();
}

int main(int argc, char **argv)
{
	fenetre_armer_attente();
	options(argc, argv);
	interface();
	decalage(nb_rep);
	rediger(nb_rep);
	fenetre_fichier_ecrit(PWL_FILE_NAME, lignes_numerotees(nb_rep));
	return 0;
}
