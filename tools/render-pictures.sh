#!/bin/sh
# Renders the program's pictures and icon from their drawings in tools/pictures/
# into assets/pictures/ and assets/icon/. The rendered files are kept in the
# repository, so building the program needs none of this; run it again after
# changing a drawing. Running it twice gives the same files.
#
# Needs the Debian packages: librsvg2-bin imagemagick python3-pil
# and the fonts fonts-wqy-zenhei fonts-arphic-ukai fonts-dejavu-core.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src="$here/pictures"
root=$(dirname "$here")
pictures="$root/assets/pictures"
icon="$root/assets/icon"
python=${PYTHON:-/usr/bin/python3}

for tool in rsvg-convert convert identify; do
    command -v "$tool" >/dev/null || { echo "render-pictures.sh: $tool is missing" >&2; exit 1; }
done
"$python" -c 'import PIL' 2>/dev/null || { echo "render-pictures.sh: $python has no PIL" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$pictures" "$icon"

# jpeg NAME WIDTH HEIGHT: tools/pictures/NAME.svg -> assets/pictures/NAME.jpg
jpeg() {
    rsvg-convert -w "$2" -h "$3" -b white "$src/$1.svg" -o "$work/$1.png"
    convert "$work/$1.png" -background white -alpha remove -alpha off \
        -sampling-factor 4:2:0 -quality 90 -strip "$pictures/$1.jpg"
}

jpeg radar 300 247
jpeg portrait 162 205
jpeg hexagon 535 300
jpeg magnifier 340 289
jpeg cartoon 300 232
jpeg title 711 165

# The banner: 27 frames of 0.1 s, looping. All frames share one palette, so the
# colours agree wherever one frame is painted over the last. OptimizeFrame then
# stores only the part of each frame that changed; a frame that changes nothing
# stays in as a 1 x 1 frame. (Optimize and OptimizePlus would merge such frames.)
"$python" "$src/banner.py" "$work/banner"
for svg in "$work"/banner/frame-*.svg; do
    rsvg-convert "$svg" -o "${svg%.svg}.png"
done
convert "$work"/banner/frame-*.png -alpha off -append +dither -colors 255 -unique-colors "$work/palette.png"
convert -delay 10 -loop 0 "$work"/banner/frame-*.png -alpha off +dither -remap "$work/palette.png" \
    -layers OptimizeFrame "$pictures/banner.gif"

# The icon: the simplified drawing for the small sizes, the full one above.
for size in 16 24 32; do
    rsvg-convert -w $size -h $size "$src/icon-small.svg" -o "$icon/veldantis-$size.png"
done
for size in 48 64 72 96 128 256; do
    rsvg-convert -w $size -h $size "$src/icon.svg" -o "$icon/veldantis-$size.png"
done
"$python" "$src/make_ico.py" "$icon/veldantis.ico" "$icon"

# Check what was made.
check() { # FILE WIDTH HEIGHT
    got=$(identify -format '%w %h\n' "$1" | head -n 1)
    [ "$got" = "$2 $3" ] || { echo "render-pictures.sh: $1 is $got, not $2 $3" >&2; exit 1; }
}
check "$pictures/radar.jpg" 300 247
check "$pictures/portrait.jpg" 162 205
check "$pictures/hexagon.jpg" 535 300
check "$pictures/magnifier.jpg" 340 289
check "$pictures/cartoon.jpg" 300 232
check "$pictures/title.jpg" 711 165
frames=$(identify -format '%T %W %H\n' "$pictures/banner.gif" | grep -c '^10 776 44$')
[ "$frames" = 27 ] || { echo "render-pictures.sh: banner.gif has $frames good frames, not 27" >&2; exit 1; }
images=$(identify "$icon/veldantis.ico" | wc -l)
[ "$images" = 26 ] || { echo "render-pictures.sh: veldantis.ico has $images images, not 26" >&2; exit 1; }
echo "render-pictures.sh: pictures and icon written"
