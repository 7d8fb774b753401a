// The about box (shared by both programs).
