# The unit icons that the order bubbles and the recipe and upgrade panels show
# (Units/Icons/ under Data/): each product and ingredient drawn from its own
# floor picture, rendered by rsvg-convert at the size of each kind of icon.
#   Units/Icons/<type>_<level>.png                  the plain icon
#   Units/Icons/products_small/<type>[_<level>].png  bubbles; no level: any
#   Units/Icons/products_recipe/<type>_<level>.png   the recipe book
#   Units/Icons/products_big/<type>_<level>.png      the upgrade panels
#   Units/Icons/no_icon.png                          for a type without one
#                                                   (its own SVG, beside it)
#   Units/Icons/devices/<type>_<level>.png           a device or box, as the
#                                                   unit tooltip shows it
#   Units/Icons/<folder>/<name>_<level>.png          furniture, interior and
#                                                   exterior upgrades, as the
#                                                   upgrade ribbon's cards show
#                                                   them
#   Units/Icons/ingredients/<type>.png               an ingredient's own "Icon"
#                                                   in Units.xml, at the size
#                                                   the order bubble shows it
# An ingredient has level 0 only, the plain icon and its own; the game falls
# back to the plain icon where a folder lacks one.

# Type, its levels, and the picture under data/Units/Pictures/.
set(KORVANE_ICON_PRODUCTS
  "CoffeeEspresso 3 cup"
  "CoffeeAmericano 2 americano"
  "CoffeeLatte 3 latte"
  "CoffeeCapuccino 2 capuccino"
  "Tea 2 tea"
  "Chocolate 2 chocolate"
  "Cake 4 cake"
  "Icecream 2 icecream")
set(KORVANE_ICON_INGREDIENTS
  "Ice ice" "Milk milk" "Cream cream" "CaramelSyrup caramel_syrup"
  "VanillaSyrup vanilla_syrup" "ChocolateSyrup chocolate_syrup" "Cinnamon cinnamon"
  "ChocolatePowder chocolate_powder")
# The devices and boxes: type, levels, picture.
set(KORVANE_ICON_DEVICES
  "EspressoMachine 3 coffee_machine"
  "AmericanoMachine 3 americano_machine"
  "TeaMachine 3 tea_machine"
  "LatteMachine 3 latte_machine"
  "CakeBox 2 cake_box"
  "IcecreamBox 1 icecream_box"
  "IceMachine 1 ice_machine"
  "MilkFridge 1 milk_fridge"
  "CreamMachine 1 cream_machine"
  "SyrupMachine 1 syrup_machine"
  "Pots 1 pots")
# The other upgrades the ribbon offers: icon name, levels, picture ("#" in it
# stands for the level).
set(KORVANE_ICON_UPGRADES
  "furniture/table_for_2 2 table_top"
  "furniture/street_table 1 table_top"
  "furniture/cafe_table_for_2 2 table_top"
  "furniture/table_for_4 2 table_top"
  "interior/floor 3 floor"
  "interior/flowers_table 3 table_flowers_#"
  "exterior/flowers 2 flowers")

set(KORVANE_ICON_FILES)
# One icon: the PNG under Units/Icons/ from the SVG source, size x size.
function(korvane_icon png svg size)
  set(out "${KORVANE_DATA_OUT}/Units/Icons/${png}")
  get_filename_component(out_dir "${out}" DIRECTORY)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND "${RSVG_CONVERT}" --stylesheet "${KORVANE_PALETTE_CSS}" --width ${size}
            --height ${size} --keep-aspect-ratio --output "${out}" "${svg}"
    DEPENDS "${svg}" "${KORVANE_PALETTE_CSS}"
    COMMENT "Rendering Units/Icons/${png}"
    VERBATIM)
  set(KORVANE_ICON_FILES ${KORVANE_ICON_FILES} "${out}" PARENT_SCOPE)
endfunction()

set(korvane_pictures "${CMAKE_SOURCE_DIR}/data/Units/Pictures")
foreach(entry IN LISTS KORVANE_ICON_PRODUCTS)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 type)
  list(GET parts 1 levels)
  list(GET parts 2 picture)
  set(svg "${korvane_pictures}/${picture}.svg")
  korvane_icon("products_small/${type}.png" "${svg}" 24)
  math(EXPR last "${levels} - 1")
  foreach(level RANGE ${last})
    korvane_icon("${type}_${level}.png" "${svg}" 32)
    korvane_icon("products_small/${type}_${level}.png" "${svg}" 24)
    korvane_icon("products_recipe/${type}_${level}.png" "${svg}" 48)
    korvane_icon("products_big/${type}_${level}.png" "${svg}" 64)
  endforeach()
endforeach()
foreach(entry IN LISTS KORVANE_ICON_INGREDIENTS)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 type)
  list(GET parts 1 picture)
  korvane_icon("${type}_0.png" "${korvane_pictures}/${picture}.svg" 32)
  korvane_icon("ingredients/${type}.png" "${korvane_pictures}/${picture}.svg" 38)
endforeach()
foreach(entry IN LISTS KORVANE_ICON_DEVICES)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 type)
  list(GET parts 1 levels)
  list(GET parts 2 picture)
  math(EXPR last "${levels} - 1")
  foreach(level RANGE ${last})
    korvane_icon("devices/${type}_${level}.png" "${korvane_pictures}/${picture}.svg" 40)
  endforeach()
endforeach()

foreach(entry IN LISTS KORVANE_ICON_UPGRADES)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 levels)
  list(GET parts 2 picture)
  math(EXPR last "${levels} - 1")
  foreach(level RANGE ${last})
    string(REPLACE "#" "${level}" level_picture "${picture}")
    korvane_icon("${name}_${level}.png" "${korvane_pictures}/${level_picture}.svg" 40)
  endforeach()
endforeach()

add_custom_target(game_icons DEPENDS ${KORVANE_ICON_FILES})
add_dependencies(game_data game_icons)
