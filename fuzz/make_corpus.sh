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
         text_format wav ogg profile_store unit_records game_files; do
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

# The profile store: a player's four files (list, its backup, values, their
# backup) joined by the line "||8<||", from the profile fixtures (iconv,
# printf) and one value file typed here with character references.
cut='\n||8<||\n'
pf="$fx/profiles"
{ cat "$pf/list_three_utf16.xml"; printf "$cut"; cat "$pf/list_three_utf16.xml"; printf "$cut"
  cat "$pf/props_utf16_crlf.xml"; printf "$cut"; cat "$pf/props_utf16_crlf.xml"; } \
    > "$out/profile_store/four_copies"
{ cat "$pf/list_truncated.xml"; printf "$cut"; cat "$pf/list_utf16_crlf.xml"; printf "$cut"
  : ; printf "$cut"; cat "$pf/props_utf16_crlf.xml"; } > "$out/profile_store/damaged_main_copies"
cp "$pf/list_utf8.xml" "$out/profile_store/list_only"
{ printf '<Profiles NextID="2" CurrentUser="Ann&#9;a" NowPlaying="0"><Profile Name="Ann&#9;a" ID="1"/></Profiles>'
  printf "$cut$cut"
  printf '<Props><prop Name="k&#10;" Val="a&#13;&#10;b" Type="WString"/>'
  printf '<prop Name="s" Val="x\xee\x80\x81y" Type="String"/><prop Name="f" Val="0.1" Type="Float"/>'
  printf '<prop Name="v" Val="1.5 -2" Type="Vector2"/><prop Name="c" Val="0xff" Type="DXColor"/></Props>'
} > "$out/profile_store/blanks_and_bytes"

# Saved unit sections, packed field by field with Python's struct: units made
# from their headers (a chair and a guest bound to it), and the level's own
# units found by name (the table with its two places, the chair, the coffee
# machine) with links between them.
python3 - "$out/unit_records" <<'PY'
import os
import struct
import sys

TAG = struct.pack('<i', (ord('q') << 24) | (ord('u') << 16) | (ord('i') << 8) | ord('b'))


def wstring(text):
    data = text.encode('utf-16-le') + b'\0\0'
    return struct.pack('<i', len(data)) + data


def header(name, type_name, uid, level=0, max_level=-1):
    return (TAG + b'\0' + wstring(name) + wstring(type_name) + struct.pack('<ii', level, max_level) +
            struct.pack('<ff', 120.0, 80.0) + struct.pack('<i', uid) + TAG)


def record(uid, holder=-1, places=b'', hot_spot=0, extra=b''):
    body = (TAG + b'\1\1' + struct.pack('<ff', 1.0, 0.5) + struct.pack('<ii', holder, uid) + b'\0' +
            struct.pack('<i', 2) + struct.pack('<ffff', 0.25, 300.0, 260.0, 0.5) +
            b'\0\1' + places + struct.pack('<i', hot_spot))
    if hot_spot:
        body += struct.pack('<ff', 3.0, 0.5)
    return body + struct.pack('<i', 0) + TAG + extra


def section(headers, records, counter):
    return (struct.pack('<ii', len(headers), counter) + TAG + b''.join(headers) + TAG +
            b''.join(records) + TAG)


def place(client_state, client, staff_state, staff, cup):
    return struct.pack('<iiiii', client_state, client, staff_state, staff, cup)


out = sys.argv[1]
made = section([header('Chair9', 'chair', 0), header('Guest9', 'student', 1)],
               [record(0, extra=b'\0'), record(1, extra=struct.pack('<ii', 0, -1))], 2)
level = section([header('Table1', 'table_for_2', 0), header('Chair1', 'chair', 1),
                 header('Machine1', 'coffee_machine', 2, 1, 1), header('Guest1', 'student', 3)],
                [record(0, places=place(2, 3, 0, -1, -1) + place(0, -1, 0, -1, -1), extra=b'\0'),
                 record(1, holder=0, extra=b'\0'),
                 record(2, hot_spot=4, extra=b'\1'),
                 record(3, extra=struct.pack('<ii', 0, 0))], 4)
for name, data in (('made_from_headers', made), ('level_units', level)):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
PY

# The game's data files, each behind the byte that picks its place (0 the
# level, 1 the Timed generator file, 2 the unit types' list, 3 the game
# configuration). The level gets its floor cells from the floor plan as the
# build's floor-plan tool writes them.
python3 - "$root/data" "$out/game_files" <<'PY'
import os
import sys

data, out = sys.argv[1], sys.argv[2]
marks = {'.': '', 'd': ' Context="1"', 'h': ' Visible="0"', 'w': ' Context="3"'}
rows = [line.rstrip('\n') for line in open(os.path.join(data, 'level_floor.txt'))
        if line.strip() and not line.startswith(';')]
cells = ''.join('<Cell Pos="%d;%d"%s/>' % (x, y, marks[c])
                for y, row in enumerate(rows) for x, c in enumerate(row) if c in marks)
level = open(os.path.join(data, 'level.xml'), 'rb').read()
level = level.replace(b'<Cells/>', ('<Cells>' + cells + '</Cells>').encode())
seeds = [('level.xml', level)]
for name in ('Generator_Timed.xml', 'Units/Units.xml', 'Game.xml'):
    seeds.append((name, open(os.path.join(data, name), 'rb').read()))
for index, (name, body) in enumerate(seeds):
    with open(os.path.join(out, '%d_%s' % (index, os.path.basename(name))), 'wb') as f:
        f.write(bytes([index]) + body)
PY

