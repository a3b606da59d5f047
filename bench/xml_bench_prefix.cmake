# Copies the static archive INPUT to OUTPUT with PREFIX put before every global
# name its objects define (run with cmake -P; NM and OBJCOPY name the tools).
execute_process(COMMAND "${NM}" -g --defined-only "${INPUT}" OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[0-9a-fA-F]+ [A-Z] [^\n]+" entries "${listing}")
set(renames "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^[0-9a-fA-F]+ [A-Z] " "" name "${entry}")
  string(APPEND renames "${name} ${PREFIX}${name}\n")
endforeach()
file(WRITE "${OUTPUT}.renames" "${renames}")
execute_process(COMMAND "${OBJCOPY}" "--redefine-syms=${OUTPUT}.renames" "${INPUT}" "${OUTPUT}"
                COMMAND_ERROR_IS_FATAL ANY)
