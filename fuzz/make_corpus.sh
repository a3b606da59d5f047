#!/usr/bin/env bash
# Rebuilds the seed corpora under fuzz/corpus/ from the test fixtures, the
# game's data/ and small files made by other tools (ImageMagick, Info-ZIP
# zip, Python's zipfile, sox, oggenc). Seeds stay small: the fuzzer grows
# them. Run from anywhere; the result is committed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
fx="$root/tests/fixtures"
out="$here/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -rf "$out"
for t in xml_text xml_binary string_io pack image_png image_jpeg image_tga image_bmp \
         image_dds image_mng texture font mesh animation particles settings from_string \
         text_format wav ogg; do
    mkdir -p "$out/$t"
done
seed() { cp "$2" "$out/$1/$(basename "$2")"; }

# XML: the fixtures in every encoding, the game's own small documents.
for f in "$fx"/xml/*.xml "$root"/data/sys/constants.xml "$root"/data/sys/settings.xml; do
    seed xml_text "$f"
done
printf '<r><S k="1"><A/></S><P copy="S"><A k="2"/><B remove=""/></P></r>' > "$out/xml_text/copy.xml"
for f in "$fx"/xml/*.bin; do seed xml_binary "$f"; done
seed settings "$root/data/sys/settings.xml"
seed settings "$fx/files/settings_utf16.xml"

# Strings: the fixture written by Python's struct.
seed string_io "$fx/files/strings.bin"

# Archives: Info-ZIP, Python's zipfile (with data descriptors), and the packs
# whose stated sizes lie.
for f in by_zip.pack by_python.pack claims_more.pack; do seed pack "$fx/files/$f"; done
mkdir -p "$work/z" && printf 'hello\n' > "$work/z/a.txt" && printf 'x%.0s' {1..300} > "$work/z/b.txt"
(cd "$work/z" && zip -X -q "$out/pack/small_zip.pack" a.txt b.txt)

# Images: one small file of each layout, made by ImageMagick (the decoder
# fixtures) or converted here.
for f in png_rgba8.png png_palette_trns.png png_interlaced.png png_gray1.png png_rgb16.png; do
    seed image_png "$fx/image/$f"
done
for f in jpeg_baseline.jpg jpeg_progressive.jpg jpeg_gray.jpg; do seed image_jpeg "$fx/image/$f"; done
for f in tga_24.tga tga_32_rle_top.tga tga_mapped.tga; do seed image_tga "$fx/image/$f"; done
for f in bmp_1.bmp bmp_24.bmp bmp_32_alpha.bmp bmp_4_palette.bmp; do seed image_bmp "$fx/image/$f"; done
for f in dds_argb.dds dds_dxt1.dds dds_dxt5.dds; do seed image_dds "$fx/image/$f"; done
convert -size 4x4 xc:red -define dds:compression=dxt3 -define dds:mipmaps=0 "$out/image_dds/dxt3.dds"
for f in jng_smooth.jng jng_opaque.jng mng_rgba.mng; do seed image_mng "$fx/image/$f"; done
# Texture creation: a mode byte, then the file.
for f in png_rgba8.png jpeg_baseline.jpg tga_32_top.tga bmp_24.bmp dds_dxt1.dds; do
    { printf '\x00'; cat "$fx/image/$f"; } > "$out/texture/m0_$f"
done
{ printf '\x07'; cat "$fx/image/png_palette_trns.png"; } > "$out/texture/m7_png_palette_trns.png"

# Fonts, meshes and animations: the asset fixtures (Python's struct).
seed font "$fx/assets/small.fnt"
for f in "$fx"/assets/*.mesh; do seed mesh "$f"; done
seed animation "$fx/assets/small.anim"

# Particle effects: the game's own.
for f in "$root"/data/Effects/*.pyro; do seed particles "$f"; done

# Values and formats: texts as the data files hold them.
printf '12' > "$out/from_string/int"; printf -- '-3.25e2' > "$out/from_string/float"
printf '1, 2.5, -3' > "$out/from_string/vector"; printf 'true' > "$out/from_string/bool"
printf '0xFF80FF00' > "$out/from_string/hex"
printf '1\x002\x00,\x003\x00' > "$out/from_string/wide_vector"
printf '%%d|%%5s|%%-8.3f|%%S' > "$out/text_format/mixed"
printf '%%*.*d %%lld %%I64u %%c' > "$out/text_format/star"
printf '%%\x00s\x00%%\x00d\x00' > "$out/text_format/wide"

# Sounds: short files made by sox and oggenc.
sox -n -r 8000 -c 1 -b 16 "$out/wav/mono16.wav" synth 0.02 sine 440
sox -n -r 8000 -c 2 -b 8 "$out/wav/stereo8.wav" synth 0.02 sine 440
seed wav "$fx/sound/header_only.wav"
sox -n -r 8000 -c 1 -b 16 "$work/t.wav" synth 0.05 sine 440
oggenc -Q -q 0 -o "$out/ogg/short.ogg" "$work/t.wav"
seed ogg "$fx/sound/not_a_sound.ogg"
