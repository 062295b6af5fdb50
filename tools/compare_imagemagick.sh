#!/usr/bin/env bash
# Times `zamwarp --filter ewa` against ImageMagick's perspective distortion with
# its elliptical (EWA) resampling and a Gaussian filter, as whole programs, on
# the same 1024 x 1024 generated picture and the same trapezoid.
#
#   tools/compare_imagemagick.sh [VALUE1 VALUE2 [RUNS]]   (defaults 0.25 0.75 10)
#
# Both programs write the whole trapezoid into a canvas of (W + 2d) x H pixels
# (the picture's rectangle centred, as zamwarp places it). The outputs land in
# build/compare/; zamwarp's difference from ImageMagick's result is printed
# for orientation (the two filters are not the same, so it is not zero).
# Needs Debian's imagemagick (/usr/bin/convert) and hyperfine. ZAM_RELEASE_BUILD
# chooses the release build folder (default build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
value1=${1:-0.25}
value2=${2:-0.75}
runs=${3:-10}
convert=/usr/bin/convert
size=1024

for tool in "$convert" hyperfine cmake; do
    command -v "$tool" >/dev/null || { echo "compare_imagemagick: $tool is missing" >&2; exit 1; }
done

build=${ZAM_RELEASE_BUILD:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZAM_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "${ZAM_JOBS:-2}" --target zamwarp >/dev/null
zamwarp=$(cd "$build" && pwd)/zamwarp

out=build/compare
mkdir -p "$out"
"$zamwarp" --make-test-picture "$out/picture.bmp" "$size" >/dev/null

# The trapezoid in picture coordinates (y up): (-d, 0), (W + d, 0), (W - e, H), (e, H).
read -r d e canvas_w ox < <(awk -v W="$size" -v v1="$value1" -v v2="$value2" 'BEGIN {
    d = W * v1; e = W * 0.5 * v2; cw = int(W + 2 * d + 0.999999);
    printf "%.6f %.6f %d %d\n", d, e, cw, int((cw - W) / 2) }')
canvas_h=$size
H=$size
W=$size
# ImageMagick's y runs downwards from the top row: picture y becomes H - y.
corners=$(awk -v W="$W" -v H="$H" -v d="$d" -v e="$e" 'BEGIN {
    printf "0,%d %.6f,%d  %d,%d %.6f,%d  %d,0 %.6f,0  0,0 %.6f,0",
        H, -d, H,  W, H, W + d, H,  W, W - e,  e }')

zw="$zamwarp $out/picture.bmp $out/zamwarp-ewa.bmp --filter ewa --value1 $value1 --value2 $value2 --canvas ${canvas_w}x${canvas_h}"
im="$convert $out/picture.bmp -virtual-pixel black -background black -filter Gaussian \
-define distort:viewport=${canvas_w}x${canvas_h}-${ox}+0 -distort Perspective '$corners' \
-alpha off -type TrueColor BMP3:$out/imagemagick-ewa.bmp"

echo "picture: ${size}x${size}, value1 $value1, value2 $value2, canvas ${canvas_w}x${canvas_h}"
echo "zamwarp:     $zw"
echo "ImageMagick: $im"
echo
hyperfine --warmup 1 --runs "$runs" -N --command-name "zamwarp --filter ewa" "$zw" \
    --command-name "ImageMagick -filter Gaussian -distort Perspective" "$im" \
    --export-json "$out/timing.json"

"$zamwarp" "$out/picture.bmp" "$out/zamwarp-ewa.bmp" --filter ewa --value1 "$value1" --value2 "$value2" \
    --canvas "${canvas_w}x${canvas_h}" --compare "$out/imagemagick-ewa.bmp" | grep difference || true
