# A whole game as a player sees it, with the test peer as the server: the client finds the
# peer, Ann registers and gets her hand, plays a card onto the table, tries a kill that the
# server refuses and closes the refusal, waits out the end-turn lock and ends her turn, starts
# a new deal, deletes Bob from the player list, fades the status panel in and closes the
# window. Every step is real X input, and the screen is read back where the step shows.
# E2E_SCALE runs it all on a window scaled by QT_SCALE_FACTOR.
scenario_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
peer="$E2E_ARTIFACTS/peer.log"
client="$E2E_ARTIFACTS/client.log"

# Places in window coordinates (see lib.sh).
SWATCH=(40 567)
END_TURN_BUTTON=(971 567)
END_TURN_REGION=(931 540 80 55)
STATUS_REGION=(100 542 800 50)
DEAL_PICTURE=(957 55)
TOP_BAR=(500 50)
ANN_ROW=(270 163 60 20) # the names in the player list
BOB_ROW=(270 187 60 20)
BOB_DELETE=(707 197) # the delete button at the end of Bob's row
TABLE_DROP=(800 230) # bare felt right of the table's cards
hand_card() { echo $((55 + 120 * $1)) 438; }
table_card() { echo $((294 + 120 * $1)) 180; }
# The face of a card in a row: the middle of its 100 x 150 place.
hand_slot_region() { echo $((25 + 120 * $1)) 400 60 80; }
table_slot_region() { echo $((264 + 120 * $1)) 140 60 80; }

count_lines() { grep -Ec -- "$2" "$1" || true; }
# wait_count FILE REGEX N: waits for the Nth line matching REGEX.
has_count() { [ "$(count_lines "$1" "$2")" -ge "$3" ]; }
wait_count() { e2e_wait 10 "line $3 /$2/ in $(basename "$1")" has_count "$1" "$2" "$3"; }

white_at() { e2e_white_share "$1" $2; }
card_shows() { e2e_check "$(white_at "$1" "$2") > 0.5" "no card face at $2 in $1"; }
no_card_shows() { e2e_check "$(white_at "$1" "$2") < 0.05" "a card face at $2 in $1"; }

e2e_start_display
e2e_start_peer "$scenario_dir/a-whole-game.json"
e2e_start_client

# Discovery: the Hello reaches the peer, the client opens its channels and the swatch turns green.
e2e_wait_log "$peer" '^discovery <- [0-9.]+:[0-9]+ Hello$'
e2e_wait_log "$client" 'YarvClient Registered [A-Za-z0-9]{32} Host 127\.0\.0\.1'
found=$(e2e_screenshot found)
read -r r g b < <(e2e_colour "$found" "${SWATCH[@]}")
e2e_check "$g > 100 && $r < 60 && $b < 60" "the swatch is not green once the peer is found ($r $g $b): $found"

# Registration.
e2e_click "${E2E_NAME_FIELD[@]}"
e2e_type "Ann"
e2e_click "${E2E_REGISTER_BUTTON[@]}"
e2e_wait_log "$peer" '^rest <- RegisterPlayer\("Ann", "[A-Za-z0-9]{32}"\)'
e2e_wait_log "$peer" '^rest <- PlayerUpdate\("Ann"\)'
e2e_wait_log "$client" '^Ann:Updating playerANN'
hand=$(e2e_screenshot hand)
for i in 0 1 2 3 4 5; do card_shows "$hand" "$(hand_slot_region $i)"; done
card_shows "$hand" "$(table_slot_region 0)"
no_card_shows "$hand" "$(table_slot_region 1)"
# A table came with the state, so the end-turn button is under its lock: a dark cover with the
# red countdown.
e2e_check "$(e2e_share "$hand" "$E2E_RED" "${END_TURN_REGION[@]}") > 0.01" "no countdown over the end-turn button: $hand"
locked=$(e2e_brightness "$hand" "${END_TURN_REGION[@]}")

# The first hand card dragged onto the bare table is played; the server's signal brings the
# state with it on the table and out of the hand.
updates=$(count_lines "$client" '^Ann:Updating playerANN')
e2e_drag $(hand_card 0) "${TABLE_DROP[@]}"
e2e_wait_log "$peer" '^rest <- PlayCard\("1", "0"\)'
grep -Eq '^Ann:Found card index 0$' "$client" || e2e_fail "the press did not find the first hand card"
grep -Eq '^Ann:Inplay Mouse up at \[[0-9]+,[0-9]+\] card 0 ' "$client" || e2e_fail "the card was not let go over the table"
wait_count "$client" '^Ann:Updating playerANN' $((updates + 1))
played=$(e2e_screenshot played)
card_shows "$played" "$(table_slot_region 1)"
no_card_shows "$played" "$(hand_slot_region 5)"

# The next card dropped onto the table's first card is a kill, which the server refuses: the
# refusal shows in a message box, closed with its button.
e2e_drag $(hand_card 0) $(table_card 0)
e2e_wait_log "$peer" '^rest <- KillCard\("1", "14", "5"\)'
e2e_wait_dialog Warning
refused=$(e2e_screenshot refused)
e2e_click_dialog 50 25
card_shows "$refused" "$(hand_slot_region 0)" # the card went back to the hand

# The lock counts down from the last table; then the button takes the click.
lock_over() { e2e_holds "$(e2e_brightness "$(e2e_screenshot lock)" "${END_TURN_REGION[@]}") > 1.4 * $locked"; }
e2e_wait 8 "end of the end-turn lock" lock_over
e2e_click "${END_TURN_BUTTON[@]}"
e2e_wait_log "$peer" '^rest <- EndTurn\("1"\)'

# A new deal, confirmed with Yes.
e2e_click "${DEAL_PICTURE[@]}"
e2e_wait_dialog Confirm
e2e_screenshot deal >/dev/null
e2e_click_dialog 140 25
e2e_wait_log "$peer" '^rest <- Deal\(\)'

# The player list from a double click on the top bar; Bob's row deleted with its button.
rosters=$(count_lines "$peer" '^rest <- Players\(\)')
e2e_double_click "${TOP_BAR[@]}"
wait_count "$peer" '^rest <- Players\(\)' $((rosters + 1))
list=$(e2e_screenshot players)
e2e_check "$(e2e_share "$list" "$E2E_YELLOW" "${ANN_ROW[@]}") > 0.05" "no row of Ann in the player list: $list"
e2e_check "$(e2e_share "$list" "$E2E_YELLOW" "${BOB_ROW[@]}") > 0.05" "no row of Bob in the player list: $list"
e2e_click "${BOB_DELETE[@]}"
e2e_wait_log "$peer" '^rest <- DeletePlayer\("Bob"\)'
deleted=$(e2e_screenshot deleted)
e2e_check "$(e2e_share "$deleted" "$E2E_YELLOW" "${BOB_ROW[@]}") < 0.01" "Bob's row is still listed: $deleted"
e2e_check "$(e2e_share "$deleted" "$E2E_YELLOW" "${ANN_ROW[@]}") > 0.05" "Ann's row went too: $deleted"
e2e_click 100 300 # the shade around the list closes it

# The swatch fades the status panel in over the bottom bar.
before=$(e2e_screenshot before-status)
e2e_click "${SWATCH[@]}"
after=$(e2e_screenshot status)
e2e_check "$(e2e_brightness "$after" "${STATUS_REGION[@]}") < 0.6 * $(e2e_brightness "$before" "${STATUS_REGION[@]}")" \
  "the status panel did not fade in: $before $after"

e2e_close_client
for channel in YarvUpdate YarvComm; do
  e2e_wait_log "$peer" "^channel <- \{\"op\":\"unregister\".*\"$channel\"" 5
done
e2e_check "$(count_lines "$peer" '^channel <- \{"op":"close"\}$') >= 2" "the client did not close both channels"
