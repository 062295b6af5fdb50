# Sourced by tools/with-wine.sh and tools/run.sh: gives a Wine prefix a
# monospace face under the name the toolkit asks for.
#
#   zam_wine_monospace_font WINE WINESERVER PREFIX
#
# Liberation Mono (Debian's fonts-liberation) has the metrics of Courier New,
# which a new prefix lacks. Its files are copied into the prefix's Fonts
# folder and HKCU\Software\Wine\Fonts\Replacements maps "Courier New" to it.
# Does nothing when the fonts are not installed or the prefix has it already.
zam_wine_monospace_font() {
    local wine=$1 wineserver=$2 prefix=$3
    local source=/usr/share/fonts/truetype/liberation
    local fonts=$prefix/drive_c/windows/Fonts
    [ -f "$source/LiberationMono-Regular.ttf" ] && [ -d "$fonts" ] || return 0
    local file
    for file in "$source"/LiberationMono-*.ttf; do
        [ -f "$fonts/$(basename "$file")" ] || cp "$file" "$fonts/"
    done
    if ! grep -q '^"Courier New"="Liberation Mono"' "$prefix/user.reg" 2>/dev/null; then
        "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /t REG_SZ \
            /d 'Liberation Mono' /f >/dev/null 2>&1
        "$wineserver" -w
    fi
    return 0
}
