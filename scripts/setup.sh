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

# Where the `profile` preset's build leaves its counts of what runs, by which the optimised build is laid out.
counts=$root/build-profile/counts

# Builds the command that counts what runs, and runs with it the examples and a script of typical work on
# networks of a few thousand reactions. A script that fails still leaves what it counted; the tests, which run
# the examples and the workload too, show the fault.
take_profile() {
    echo "Counting what typical work runs, for the optimised build"
    build profile build-profile tessal
    rm -rf "$counts"
    local workload script
    workload=$(mktemp --suffix=.tsl)
    awk -v reactions=3000 -f "$root/scripts/profile-workload.awk" >"$workload"
    for script in "$root"/examples/*.tsl "$workload"; do
        "$root/build-profile/bin/tessal" "$script" >/dev/null 2>&1 || echo "Counting: ${script##*/} failed"
    done
    rm -f "$workload"
    mkdir -p "$counts"
    compiler >"$counts/.taken"
}

# The compiler, whose counts another version cannot read.
compiler() { c++ --version | head -n 1; }

# Whether the optimised build must take the profile first: when there is none or another compiler took it, and
# with FRESH_PROFILE set, when the code, its build or the work counted has changed since.
needs_profile() {
    [[ -f $counts/.taken && $(<"$counts/.taken") == "$(compiler)" ]] || return 0
    [[ -n ${FRESH_PROFILE:-} ]] || return 1
    [[ -n $(find "$root"/{src,platform,apps,cmake,scripts/profile-workload.awk,CMakePresets.json} "$root"/examples/*.tsl \
        -newer "$counts/.taken" -print -quit) ]]
}

# build PRESET FOLDER [TARGET]...: builds the targets, or everything. Warnings are errors when CI is set.
# A folder is configured again when the presets have changed since, so that it builds with their flags.
build() {
    local preset=$1 folder=$root/$2 lock
    shift 2
    mkdir -p "$folder"
    exec {lock}<"$folder"
    flock "$lock" # Commands started together take turns to build.
    if [[ $preset == default ]] && needs_profile; then
        take_profile
        # Nothing tells ninja that the counts are new, so all that it built by the old ones goes.
        [[ ! -f $folder/build.ninja ]] || ninja -C "$folder" -t clean >/dev/null
    fi
    if [[ -n ${CI:-} ]]; then
        cmake -S "$root" --preset "$preset" -DVELORIN_WERROR=ON
    elif [[ ! -f $folder/build.ninja || $root/CMakePresets.json -nt $folder/.preset-applied ]]; then
        cmake -S "$root" --preset "$preset" && touch "$folder/.preset-applied"
    fi
    # With nothing to do, say nothing.
    ninja -C "$folder" "$@" | sed -u '/^ninja: Entering directory/d; /^ninja: no work to do/d; /Re-checking globbed/d'
    exec {lock}<&-
} >&2 </dev/null
