# The libraries whose types content may name: the desktop program, the battle benchmarks and the web build register
# the same set (app/ContentTypes.cpp).
set(KARVOLD_CONTENT_TYPE_LIBRARIES
  karvold_engine_content
  karvold_engine_animation
  karvold_engine_effects
  karvold_engine_view
  karvold_engine_physics
  karvold_engine_navigation
  karvold_core_events
  karvold_core_util
  karvold_ui_tween
  karvold_ui_widgets
  karvold_audio
  karvold_game_data
  karvold_game_units
  karvold_game_enemies
  karvold_game_battle
  karvold_game_combat
  karvold_game_effects
  karvold_ui_framework
  karvold_ui_screens
  karvold_analytics)
