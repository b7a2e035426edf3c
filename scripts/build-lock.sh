# Sourced by the scripts that CI runs side by side: a build into a folder
# that another script builds too (build/test, build/web, build/windows) holds
# that folder's lock while it runs.
locked() {
    local folder=$1
    shift
    mkdir -p build
    flock "build/.$folder.lock" "$@"
}
