#!/bin/sh
# Mette Velvanta nel menu delle applicazioni dell'utente, puntando alla cartella in cui si trova
# questo file. Da eseguire di nuovo dopo aver spostato la cartella.
set -e
folder=$(cd "$(dirname "$0")" && pwd)
menu="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$menu"
sed "s|@FOLDER@|$folder|g" "$folder/icons/velvanta.desktop.in" > "$folder/velvanta.desktop"
cp "$folder/velvanta.desktop" "$menu/velvanta.desktop"
echo "Velvanta è nel menu delle applicazioni ($menu/velvanta.desktop)."
