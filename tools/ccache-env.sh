# Sourced by the top-level scripts: one compiler cache shared by every
# clone on this machine (paths are made relative so clones hit each other).
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/lumira-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
