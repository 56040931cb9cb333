// Preloaded into pwlgen (LD_PRELOAD), it stands for a file system that
// reports a write-back error only when the file is closed, as NFS or a disk
// quota may: fclose of PWL_File1.txt closes the file, then fails with EIO.
// glibc's fclose closes through an internal call, so a preloaded close
// would never see it.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

static bool is_pwl_file(FILE *f)
{
	char link[64], target[4096];
	snprintf(link, sizeof link, "/proc/self/fd/%d", fileno(f));
	ssize_t n = readlink(link, target, sizeof target - 1);
	if (n <= 0)
		return false;
	target[n] = '\0';
	const char *base = strrchr(target, '/');
	return base != nullptr && strcmp(base + 1, "PWL_File1.txt") == 0;
}

extern "C" int fclose(FILE *f)
{
	using fclose_fn = int (*)(FILE *);
	static fclose_fn real_fclose = (fclose_fn)dlsym(RTLD_NEXT, "fclose");
	bool failing = is_pwl_file(f);
	int rc = real_fclose(f);
	if (!failing)
		return rc;
	errno = EIO;
	return EOF;
}
