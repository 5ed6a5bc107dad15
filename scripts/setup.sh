# Shared by the other scripts, which source it. All that it prints goes to standard error.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
    g++ cmake ninja-build pkgconf clang-format
    libboost-dev libcli11-dev libedit-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

# Installs those of the project's Debian packages, and of any given, that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in "${packages[@]}" "$@"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing missing packages: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
} >&2 </dev/null

# build PRESET FOLDER [TARGET]...: builds the targets, or everything. Warnings are errors when CI is set.
# A folder is configured again when the presets have changed since, so that it builds with their flags.
build() {
    local preset=$1 folder=$root/$2
    shift 2
    mkdir -p "$folder"
    exec 9<"$folder"
    flock 9 # Commands started together take turns to build.
    if [[ -n ${CI:-} ]]; then
        cmake -S "$root" --preset "$preset" -DVELORIN_WERROR=ON
    elif [[ ! -f $folder/build.ninja || $root/CMakePresets.json -nt $folder/.preset-applied ]]; then
        cmake -S "$root" --preset "$preset" && touch "$folder/.preset-applied"
    fi
    # With nothing to do, say nothing.
    ninja -C "$folder" "$@" | sed -u '/^ninja: Entering directory/d; /^ninja: no work to do/d; /Re-checking globbed/d'
    exec 9<&-
} >&2 </dev/null
