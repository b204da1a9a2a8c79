#!/usr/bin/env bash
# prepare-data.sh [build-folder]
# Prepares the per-user data folder of the program: the data folder under
# the XDG data location with its library sub-folders, and the projects
# folder under the user's documents folder. The folder names come from the
# build's "app.dat" when there is one (a leading backslash in a name is a
# folder separator), else from the program's built-in identity.
set -euo pipefail

build=${1:-}
app_folder='\Lumira3D'
projects_folder='\Lumira3D Projects'

identity_value() {  # identity_value <decoded app.dat text> <KEY>
  printf '%s\n' "$1" | tr -d '\r' | awk -v key="$2" -F= '
    /^\[/ { in_info = (tolower($0) ~ /^\[appinfo\]/) ; next }
    in_info && toupper($1) == key { sub(/^[^=]*=/, ""); print; exit }'
}

if [ -n "$build" ] && [ -f "$build/src/mainwindow/app.dat" ]; then
  info=$(base64 -d "$build/src/mainwindow/app.dat")
  app_folder=$(identity_value "$info" APP_FOLDER)
  projects_folder=$(identity_value "$info" APPPRJ_FOLDER)
fi

# "\A\B" -> "A/B"; empty, "." and ".." names are dropped.
as_path() {
  local IFS='\/' part out=
  for part in $1; do
    case "$part" in ''|.|..) continue ;; esac
    out=${out:+$out/}$part
  done
  printf '%s' "$out"
}

data_home=${XDG_DATA_HOME:-}
case "$data_home" in /*) ;; *) data_home=$HOME/.local/share ;; esac
documents=${XDG_DOCUMENTS_DIR:-}
config_home=${XDG_CONFIG_HOME:-}
case "$config_home" in /*) ;; *) config_home=$HOME/.config ;; esac
if [ -z "$documents" ] && [ -f "$config_home/user-dirs.dirs" ]; then
  documents=$(sed -n 's/^XDG_DOCUMENTS_DIR=//p' "$config_home/user-dirs.dirs" | head -n 1)
  documents=${documents#\"}; documents=${documents%\"}
  documents=${documents/#\$HOME/$HOME}
fi
case "$documents" in /*) ;; *) documents=$HOME/Documents ;; esac

app_data=$data_home/$(as_path "$app_folder")
for sub in Cabinets Riggings Textures SoundSystems Ornaments Templates; do
  mkdir -p "$app_data/$sub"
done
mkdir -p "$documents/$(as_path "$projects_folder")"
echo "Per-user data folder: $app_data"
