#!/usr/bin/env bash
# Writes the inputs of fuzz/findings/game_files/ from the seeds of
# fuzz/corpus/game_files/ (made by make_corpus.sh): the game's own files with
# one value changed each. Run from anywhere; the result is committed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python3 - "$here/corpus/game_files" "$here/findings/game_files" <<'PY'
import os
import sys

seeds, out = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)


def changed(seed, old, new):
    body = open(os.path.join(seeds, seed), 'rb').read()
    assert old in body, old
    return body.replace(old, new, 1)


# The first ClientsNumber record (café level 0) of the Timed generator file.
first = b'<n start_value="12" max_value="12"'
findings = {
    # Two billion clients planned: as many arrival delays pushed (memory
    # past 757 MB within a minute); five million took 8 s to start the day.
    'two_billion_clients.xml': changed('1_Generator_Timed.xml', first,
                                       b'<n start_value="2000000000" max_value="2000000000"'),
    'five_million_clients.xml': changed('1_Generator_Timed.xml', first,
                                        b'<n start_value="5000000" max_value="5000000"'),
    # Weights whose sums overflowed an Int.
    'nothing_w_int_max.xml': changed('1_Generator_Timed.xml', b'nothing_w="6"',
                                     b'nothing_w="2147483647"'),
    'shop0_int_max.xml': changed('1_Generator_Timed.xml', b'shop0="', b'shop0="2147483647" x="'),
    # Cells of one pixel: the level loaded, and its day ended in a fatal
    # error when the barista found no path to the coffee machine.
    'cell_width_1.xml': changed('0_level.xml', b'cell_width="16"', b'cell_width="1"'),
}
for name, body in findings.items():
    with open(os.path.join(out, name), 'wb') as f:
        f.write(body)
PY
