#pragma once

// Hands the import page and the assisted-import page to the plan section's detail column.
void providePlanImportScreens();
