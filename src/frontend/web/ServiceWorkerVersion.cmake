# Writes the service worker OUTPUT from TEMPLATE with @PAGE_VERSION@ the digest of FILES (a
# list, separated by |): any change to a file of the page is a new version for the browsers
# that keep it. Run as cmake -DTEMPLATE=... -DOUTPUT=... -DFILES=... -P this file.
string(REPLACE "|" ";" files "${FILES}")
set(digests "")
foreach(file IN LISTS files)
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "the page's file ${file} is not there to be kept")
    endif()
    file(SHA256 "${file}" digest)
    string(APPEND digests "${digest}\n")
endforeach()
string(SHA256 PAGE_VERSION "${digests}")
string(SUBSTRING "${PAGE_VERSION}" 0 16 PAGE_VERSION)
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
