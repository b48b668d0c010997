# Shared by the desktop program's end-to-end checks (sourced, not run).

# ini_value FILE KEY: the value of KEY in section [File] of FILE, trimmed.
ini_value() {
    awk -v key="$2" '
        /^\[/ { section = $0; next }
        section == "[File]" {
            split($0, kv, "=")
            k = kv[1]; gsub(/^[ \t]+|[ \t]+$/, "", k)
            if (k == key) { v = substr($0, index($0, "=") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit }
        }' "$1"
}
