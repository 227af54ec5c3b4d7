# Writes the service worker (SW_OUT) from its template (SW_IN), named by the
# build: the SHA-256 of the site's files (SITE_FILES, a list), so that every
# change to one of them makes a new worker with a cache of its own.
set(digests "")
foreach(file IN LISTS SITE_FILES)
    file(SHA256 "${file}" digest)
    string(APPEND digests "${digest}")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 TIREL_BUILD)
configure_file("${SW_IN}" "${SW_OUT}" @ONLY)
