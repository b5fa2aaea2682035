# Sourced first by every script: `--help` (or -h) anywhere among the arguments prints the
# comment block at the top of the script and exits 0 before anything is built or installed.
for varnok_help_arg in "$@"; do
  case "$varnok_help_arg" in
    -h|--help)
      sed -n '2,/^[^#]/p' "$0" | sed '/^[^#]/d; s/^# \{0,1\}//'
      exit 0 ;;
  esac
done
unset varnok_help_arg
