# Writes the service worker (SW_OUT) from its template (SW_IN): the files it
# keeps are the site's files (SITE_FILES, a list) and the site's address,
# and it is named by the build, the SHA-256 of those files, so that every
# change to one of them makes a new worker with a cache of its own.
set(digests "")
set(TIREL_FILES "'./'")
foreach(file IN LISTS SITE_FILES)
    file(SHA256 "${file}" digest)
    string(APPEND digests "${digest}")
    get_filename_component(name "${file}" NAME)
    string(APPEND TIREL_FILES ", '${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 TIREL_BUILD)
configure_file("${SW_IN}" "${SW_OUT}" @ONLY)
