# A player starts the client beside the test peer: the client finds the peer by a real
# broadcast, the player types a name and clicks Register, and the hand of the peer's scenario
# shows. Then the player closes the window and the client ends normally.
e2e_start_display
e2e_start_peer "$E2E_PEER_SCENARIOS/two-players.json"
e2e_start_client

peer="$E2E_ARTIFACTS/peer.log"
client="$E2E_ARTIFACTS/client.log"
e2e_wait_log "$peer" '^discovery <- [0-9.]+:[0-9]+ Hello$'
e2e_wait_log "$client" 'YarvClient Registered [A-Za-z0-9]{32} Host 127\.0\.0\.1'
e2e_wait_log "$peer" '^rest <- Players\(\)'
e2e_wait_log "$peer" '^rest <- PlayerUpdate\(""\)'
before=$(e2e_screenshot before-registration)
[ "$(e2e_white_share "$before" "${E2E_HAND_BAND[@]}" | awk '{print ($1 < 0.01)}')" = 1 ] ||
  e2e_fail "cards in the hand before registration: $before"

e2e_click "${E2E_NAME_FIELD[@]}"
e2e_type "Ann"
e2e_click "${E2E_REGISTER_BUTTON[@]}"

e2e_wait_log "$peer" '^rest <- RegisterPlayer\("Ann", "[A-Za-z0-9]{32}"\)'
id=$(grep -Eo '^rest <- RegisterPlayer\("Ann", "[A-Za-z0-9]{32}"\)' "$peer" | head -n 1 | grep -Eo '[A-Za-z0-9]{32}')
grep -Fq "\"op\":\"connect\",\"manager\":\"$id-Update\",\"channel\":\"YarvUpdate\"" "$peer" ||
  e2e_fail "no connect of the update channel under $id-Update"
grep -Fq "\"op\":\"connect\",\"manager\":\"$id-Comm\",\"channel\":\"YarvComm\"" "$peer" ||
  e2e_fail "no connect of the comm channel under $id-Comm"
e2e_wait_log "$peer" '^rest <- PlayerUpdate\("Ann"\)'
e2e_wait_log "$client" '^Ann:Updating playerANN'

hand=$(e2e_screenshot hand)
share=$(e2e_white_share "$hand" "${E2E_HAND_BAND[@]}")
[ "$(echo "$share" | awk '{print ($1 > 0.05)}')" = 1 ] || e2e_fail "no hand of cards on the screen ($share white): $hand"

e2e_close_client
