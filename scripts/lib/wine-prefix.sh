# Sourced: own_wine_prefix NAME exports WINEPREFIX as build/NAME, a Wine prefix of the
# caller's own, made on first use from the shared build/wine by links (the registry files
# copied, as Wine rewrites them). Wine's server, shared by the programs of one prefix, keeps
# the display and console of the first of them, and other tests run at the same time.
own_wine_prefix() {
    local shared prefix registry
    shared=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/wine
    prefix=$(dirname "$shared")/$1
    if [ ! -d "$prefix" ]; then
        cp -al "$shared" "$prefix"
        for registry in "$prefix"/*.reg; do
            cp --remove-destination "$shared/$(basename "$registry")" "$registry"
        done
    fi
    export WINEPREFIX=$prefix
}
